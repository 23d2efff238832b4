#pragma once

#include "platform/core/Value.h"
#include "tolva/Prelude.h"

namespace tolva {

/// A quantity that varies with world y, given by a few points. Beyond them the end values hold.
///
/// Lookups walk from the height that was last given to `follow`, which makes them short and never changes
/// their outcome.
class HeightTable {
public:
    struct Entry {
        double y;
        double value;
    };

    /// 0 at every height.
    HeightTable() = default;
    /// Reads a list of one or more maps, in any order, of `y` and `valueKey`.
    HeightTable(const Value& points, std::string_view valueKey);

    /// Such a list, for a configuration: `HeightTable::points("speed", {{100, 8}, {-200, 25}})`.
    static Value points(const std::string& valueKey, std::initializer_list<Entry> entries);

    /// Call it once per update with the height near which lookups will be made.
    void follow(double y) { _hint = indexAt(y); }

    double interpolatedAt(double y) const;
    /// The value of the nearest point that lies below `y`.
    double steppedAt(double y) const;

private:
    /// The number of points at or above `y`.
    std::size_t indexAt(double y) const;

    /// The highest first.
    std::vector<Entry> _entries{{0, 0}};
    std::size_t _hint = 0;
};

} // namespace tolva
