/*
 * Keeps a sorted list of disjoint row spans in a fixed array and trims other spans against it.
 * `add` merges a new span with those it meets, and the order this keeps lets `uncoveredPartOf`
 * finish with one pass from each end.
 */
#include "kiv/game/backgrounds/CoveredRows.h"

namespace kiv {

void CoveredRows::add(const RowSpan& rows) {
    if (rows.isEmpty())
        return;
    // The spans that touch the new one merge with it.
    RowSpan merged = rows;
    std::size_t first = 0;
    // The strict comparison lets spans that merely touch merge: 0–10 and 10–20 become 0–20.
    while (first < _count && _spans[first].bottom < merged.top)
        ++first;
    std::size_t last = first;
    for (; last < _count && _spans[last].top <= merged.bottom; ++last)
        merged = {std::min(merged.top, _spans[last].top), std::max(merged.bottom, _spans[last].bottom)};

    const auto begin = _spans.begin();
    if (first == last) {
        // Only a span that needs a slot of its own is dropped when full; merging still works.
        if (_count == CAPACITY)
            return;
        std::move_backward(begin + first, begin + _count, begin + _count + 1);
    } else if (last != first + 1) {
        std::move(begin + last, begin + _count, begin + first + 1);
    }
    _spans[first] = merged;
    // Merging three spans adds 1 - 3, which wraps around as unsigned and still leaves `_count` two
    // lower.
    _count += 1 - (last - first);
}

RowSpan CoveredRows::uncoveredPartOf(const RowSpan& rows) const {
    RowSpan part = rows;
    // Covered rows can only be trimmed from the ends.
    for (std::size_t index = 0; index < _count && !part.isEmpty(); ++index) {
        const RowSpan& span = _spans[index];
        // With 0–10 and 20–30 covered, rows 5–40 become 10–40; the second span lies inside and
        // trims nothing.
        if (span.top <= part.top && span.bottom > part.top)
            part.top = span.bottom;
    }
    for (std::size_t index = _count; index-- > 0 && !part.isEmpty();) {
        const RowSpan& span = _spans[index];
        if (span.bottom >= part.bottom && span.top < part.bottom)
            part.bottom = span.top;
    }
    return part.isEmpty() ? RowSpan{} : part;
}

} // namespace kiv
