#pragma once

#include "kiv/game/graphics/RowSpan.h"

#include <array>

namespace kiv {

/// The rows of the view that opaque layers paint over from edge to edge, in world units. It holds a few
/// disjoint spans and allocates nothing; a span beyond those is forgotten, which only means drawing more.
class CoveredRows {
public:
    void add(const RowSpan& rows);
    /// The part of `rows` that is not covered, as one span from its first visible row to its last: rows
    /// covered in between are kept. Empty when all of `rows` is covered.
    RowSpan uncoveredPartOf(const RowSpan& rows) const;

private:
    static constexpr std::size_t CAPACITY = 8;

    /// From top to bottom.
    std::array<RowSpan, CAPACITY> _spans{};
    std::size_t _count = 0;
};

} // namespace kiv
