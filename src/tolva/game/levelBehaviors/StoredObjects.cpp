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
    if (index >= 0 && index < std::ssize(_sections))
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

int StoredObjects::sectionAt(double y) const {
    return toInt32(std::floor((_levelBottom - y) / _sectionHeight));
}

std::pair<int, int> StoredObjects::sectionsNear(const Rectangle& view, double margin) const {
    const auto lowerEdgeOf = [this](int section) { return _levelBottom - _sectionHeight * section; };
    int lowest = sectionAt(view.bottom());
    int highest = sectionAt(view.top());
    if (lowerEdgeOf(lowest) - view.bottom() < margin)
        --lowest;
    if (view.top() - lowerEdgeOf(highest + 1) < margin)
        ++highest;
    return {std::max(lowest, 0), std::min(highest, static_cast<int>(_sections.size()) - 1)};
}

} // namespace tolva
