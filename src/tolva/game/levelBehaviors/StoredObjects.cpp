/*
 * Files groups by the y of their centre into sections counted up from the level's bottom, and
 * works out which sections a search has to visit.
 */
#include "tolva/game/levelBehaviors/StoredObjects.h"

#include "platform/core/Numbers.h"

#include <algorithm>
#include <ranges>

namespace tolva {

StoredObjects::StoredObjects(const Rectangle& levelBounds, double sectionHeight)
    : _sections(toUint32(std::ceil(levelBounds.height / sectionHeight))), _levelBottom(levelBounds.bottom()),
      _sectionHeight(sectionHeight) {}

void StoredObjects::add(StoredGroup group) {
    const int index = sectionAt(group.bounds.center().y);
    if (index < 0 || index >= std::ssize(_sections))
        return;
    _greatestHeight = std::max(_greatestHeight, group.bounds.height);
    _sections[index].push_back(std::move(group));
}

Value StoredObjects::findState(std::string_view id) const {
    for (const StoredGroup& group : _sections | std::views::join) {
        for (const GameObjectState& member : group.members) {
            if (member.id == id)
                return member.state;
        }
    }
    return {};
}

// With a bottom of 1000 and sections of 200, y 950 gives 0 and y 700 gives 1. Points below the
// bottom give negative numbers.
int StoredObjects::sectionAt(double y) const {
    return toInt32(std::floor((_levelBottom - y) / _sectionHeight));
}

std::pair<int, int> StoredObjects::sectionsReaching(const Rectangle& area) const {
    // Groups are filed by centre, so a box can reach into the area from half its height away.
    // Using the greatest height covers them all.
    const double reach = _greatestHeight / 2;
    return {std::max(sectionAt(area.bottom() + reach), 0),
            std::min(sectionAt(area.top() - reach), static_cast<int>(_sections.size()) - 1)};
}

} // namespace tolva
