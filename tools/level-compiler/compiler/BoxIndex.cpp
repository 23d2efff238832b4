/*
 * Builds a binary tree over a permutation of the box numbers, in which each node covers one
 * contiguous range of `_order`, and answers a query by descending only into nodes whose extent
 * meets the wanted area. Removing a box leaves ranges and extents as they were: it flags the box
 * and lowers the live counts from its leaf up to the root, so that queries pass over subtrees with
 * nothing left.
 */
#include "compiler/BoxIndex.h"

#include <algorithm>

namespace levels {

namespace {

constexpr std::size_t LEAF_SIZE = 8;
constexpr std::size_t NO_PARENT = static_cast<std::size_t>(-1);

} // namespace

BoxIndex::BoxIndex(const std::vector<platform::Rectangle>& boxes)
    : _leafOf(boxes.size()), _removed(boxes.size()) {
    for (const platform::Rectangle& box : boxes) {
        _extents.push_back({std::min(box.left(), box.right()), std::min(box.top(), box.bottom()),
                            std::max(box.left(), box.right()), std::max(box.top(), box.bottom())});
    }
    for (std::size_t index = 0; index < boxes.size(); ++index)
        _order.push_back(index);
    if (!boxes.empty())
        build(0, boxes.size(), NO_PARENT);
}

// Needs a range that is not empty, since it starts from the first box's extent.
std::size_t BoxIndex::build(std::size_t begin, std::size_t end, std::size_t parent) {
    Extent extent = _extents[_order[begin]];
    for (std::size_t item = begin; item < end; ++item) {
        const Extent& box = _extents[_order[item]];
        extent = {std::min(extent.left, box.left), std::min(extent.top, box.top),
                  std::max(extent.right, box.right), std::max(extent.bottom, box.bottom)};
    }
    // Taken before the children are built, so the root is node 0 and no child can have that
    // number.
    const std::size_t node = _nodes.size();
    _nodes.push_back({extent, begin, end, 0, 0, parent, end - begin});
    if (end - begin <= LEAF_SIZE) {
        for (std::size_t item = begin; item < end; ++item)
            _leafOf[_order[item]] = node;
        return node;
    }

    // Halves the boxes along the longer side of the area, by their centres. The depth stays logarithmic.
    const bool acrossX = extent.right - extent.left >= extent.bottom - extent.top;
    const auto centre = [&](std::size_t box) {
        const Extent& e = _extents[box];
        // Halving before adding keeps two huge edges from overflowing.
        return acrossX ? e.left / 2 + e.right / 2 : e.top / 2 + e.bottom / 2;
    };
    const std::size_t middle = begin + (end - begin) / 2;
    // Only splits the range about the middle, leaving each half unsorted. Twenty boxes become 10
    // and 10, then four leaves of 5.
    std::nth_element(_order.begin() + static_cast<std::ptrdiff_t>(begin),
                     _order.begin() + static_cast<std::ptrdiff_t>(middle),
                     _order.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](std::size_t a, std::size_t b) { return centre(a) < centre(b); });
    const std::size_t first = build(begin, middle, node);
    const std::size_t second = build(middle, end, node);
    // Linked by index only now, because building the children may have moved `_nodes`.
    _nodes[node].first = first;
    _nodes[node].second = second;
    return node;
}

void BoxIndex::query(const platform::Rectangle& area, double margin,
                     const std::function<void(std::size_t)>& found) const {
    if (_nodes.empty())
        return;
    const Extent wanted{
        std::min(area.left(), area.right()) - margin, std::min(area.top(), area.bottom()) - margin,
        std::max(area.left(), area.right()) + margin, std::max(area.top(), area.bottom()) + margin};
    // Touching counts: an area from 0 to 10 with margin 2 reaches a box that starts at 12.
    const auto meets = [&](const Extent& e) {
        return e.left <= wanted.right && e.right >= wanted.left && e.top <= wanted.bottom &&
               e.bottom >= wanted.top;
    };

    std::vector<std::size_t> pending{0};
    while (!pending.empty()) {
        const Node& node = _nodes[pending.back()];
        pending.pop_back();
        if (node.alive == 0 || !meets(node.extent))
            continue;
        if (node.first == 0) {
            for (std::size_t item = node.begin; item < node.end; ++item) {
                // `found` may call `remove`, which resizes nothing; a box removed before its turn
                // is skipped here.
                if (const std::size_t box = _order[item]; !_removed[box] && meets(_extents[box]))
                    found(box);
            }
        } else {
            pending.push_back(node.first);
            pending.push_back(node.second);
        }
    }
}

void BoxIndex::remove(std::size_t box) {
    // A second pass would lower the counts twice and hide boxes that are still there.
    if (_removed[box])
        return;
    _removed[box] = true;
    for (std::size_t node = _leafOf[box]; node != NO_PARENT; node = _nodes[node].parent)
        --_nodes[node].alive;
}

} // namespace levels
