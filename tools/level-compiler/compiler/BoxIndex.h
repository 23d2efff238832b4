#pragma once

#include "platform/geometry/Rectangle.h"

#include <functional>
#include <vector>

namespace levels {

/// Finds the boxes that meet a box among many, and forgets boxes one by one: a tree of bounding boxes,
/// built once. Boxes may have a negative width or height; they count as the area between their edges.
class BoxIndex {
public:
    explicit BoxIndex(const std::vector<platform::Rectangle>& boxes);

    /// Calls `found` with the number of each box not yet removed that meets `area` or lies within
    /// `margin` of it, in no particular order.
    void query(const platform::Rectangle& area, double margin,
               const std::function<void(std::size_t)>& found) const;
    /// Once or more for each box.
    void remove(std::size_t box);
    bool contains(std::size_t box) const { return !_removed[box]; }

private:
    struct Extent {
        double left, top, right, bottom;
    };
    struct Node {
        Extent extent;
        /// Of the items in `_order`.
        std::size_t begin, end;
        /// Both 0 for a leaf, since the root is no one's child.
        std::size_t first, second;
        std::size_t parent;
        std::size_t alive;
    };

    std::size_t build(std::size_t begin, std::size_t end, std::size_t parent);

    std::vector<Extent> _extents;
    std::vector<std::size_t> _order;
    std::vector<Node> _nodes;
    std::vector<std::size_t> _leafOf;
    std::vector<bool> _removed;
};

} // namespace levels
