/*
 * Looks up a value by height in a list of points sorted by ascending y. `indexAt` splits the list
 * at the given height, and both lookups read the entries next to that split. `follow` only moves
 * the place where the search begins.
 */
#include "tolva/game/levelBehaviors/HeightTable.h"

#include "kiv/math/MathUtility.h"

#include <algorithm>

namespace tolva {

// `_entries()` drops the default point at height 0, which would otherwise mix with the configured
// ones.
HeightTable::HeightTable(const Value& points, std::string_view valueKey) : _entries() {
    for (const Value& point : points.array())
        _entries.push_back({point.get<double>("y"), point.get<double>(valueKey)});
    if (_entries.empty())
        throw Error("A height table needs at least one point");
    std::ranges::stable_sort(_entries, {}, &Entry::y);
}

Value HeightTable::points(const std::string& valueKey, std::initializer_list<Entry> entries) {
    ValueArray points;
    for (const auto& [y, value] : entries)
        points.push_back(ValueMap{{"y", y}, {valueKey, value}});
    return points;
}

double HeightTable::interpolatedAt(double y) const {
    const std::size_t index = indexAt(y);
    if (index == 0)
        return _entries.front().value;
    if (index == _entries.size())
        return _entries.back().value;

    // `indexAt` has passed the points with a y up to and including `y`, so `below.y` is greater
    // than `above.y` and the divisor is not 0, even with duplicate heights. Between {-200, 25} and
    // {100, 8}, a `y` of -50 lies halfway and gives 16.5.
    const Entry& above = _entries[index - 1];
    const Entry& below = _entries[index];
    return kiv::MathUtility::lerp(above.value, below.value, (y - above.y) / (below.y - above.y));
}

double HeightTable::steppedAt(double y) const {
    // Beneath the lowest point there is no next entry, so the clamp repeats the last value.
    return _entries[std::min(indexAt(y), _entries.size() - 1)].value;
}

std::size_t HeightTable::indexAt(double y) const {
    std::size_t index = _hint;
    while (index > 0 && _entries[index - 1].y > y)
        --index;
    while (index < _entries.size() && _entries[index].y <= y)
        ++index;
    return index;
}

} // namespace tolva
