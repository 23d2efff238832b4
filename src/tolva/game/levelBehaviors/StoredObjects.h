#pragma once

#include "platform/core/Value.h"
#include "tolva/Prelude.h"

namespace tolva {

/// All that is needed to bring an object back into the scene.
struct GameObjectState {
    std::optional<std::string> id;
    std::string typeID;
    Value state;
};

/// Objects that come back together, when the view nears their box. Most are a single object.
struct StoredGroup {
    Rectangle bounds;
    std::vector<GameObjectState> members;
};

/// Whether two boxes overlap or touch. Either may be a mere point.
constexpr bool touches(const Rectangle& a, const Rectangle& b) {
    return a.right() >= b.left() && a.left() <= b.right() && a.bottom() >= b.top() && a.top() <= b.bottom();
}

/// The objects of a level that are out of the scene, filed by the height of their centres in horizontal
/// sections, so that finding those near the view does not depend on the size of the level.
class StoredObjects {
public:
    /// Holds nothing, and keeps nothing.
    StoredObjects() = default;
    StoredObjects(const Rectangle& levelBounds, double sectionHeight);

    /// A group whose centre lies below or above all sections is dropped.
    void add(StoredGroup group);
    /// The state stored under an instance ID, or null.
    Value findState(std::string_view id) const;

    /// Hands over and then forgets each group that touches the area: from the bottom section up, and in
    /// each the newest first. `take` may look states up, but not add.
    template <class Take>
    void takeTouching(const Rectangle& area, Take take) {
        const auto [lowest, highest] = sectionsReaching(area);
        for (int index = lowest; index <= highest; ++index) {
            std::vector<StoredGroup>& section = _sections[index];
            for (auto place = std::ssize(section) - 1; place >= 0; --place) {
                if (!touches(section[place].bounds, area))
                    continue;
                take(section[place]);
                section.erase(section.begin() + place);
            }
        }
    }

private:
    int sectionAt(double y) const;
    /// The lowest and the highest section from which a box can reach into the area.
    std::pair<int, int> sectionsReaching(const Rectangle& area) const;

    /// From the bottom up.
    std::vector<std::vector<StoredGroup>> _sections;
    double _levelBottom = 0;
    double _sectionHeight = 1;
    /// Of all boxes stored so far.
    double _greatestHeight = 0;
};

} // namespace tolva
