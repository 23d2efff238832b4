#pragma once

#include "tolva/Prelude.h"

namespace tolva {

/// A row of linked points, of which the first is the root. The points keep their places in the world from
/// one update to the next, and that alone makes the chain trail behind a root that moves.
class Chain {
public:
    Chain() = default;
    /// A straight chain in which each point lies `step` beyond the one before.
    Chain(Point root, Point step, int pointCount) {
        for (int index = 0; index < pointCount; ++index)
            _points.push_back(root + step * index);
    }

    int size() const { return static_cast<int>(_points.size()); }
    Point operator[](int index) const { return _points[static_cast<std::size_t>(index)]; }
    Point tip() const { return _points.back(); }

    /// Moves the chain without changing its shape.
    void translate(Point offset) {
        for (Point& point : _points)
            point += offset;
    }

    /// Moves the root, and then each further point to `place(index, anchor, point)`, where `anchor` is the
    /// new place of the point before it.
    template <class Place>
    void follow(Point root, Place place) {
        _points.front() = root;
        for (std::size_t index = 1; index < _points.size(); ++index)
            _points[index] = place(static_cast<int>(index), _points[index - 1], _points[index]);
    }

    /// As near to `goal` as a link from `anchor` reaches. A link may hang slack, but never stretches.
    static Point tether(Point anchor, Point goal, double linkLength) {
        const Point link = goal - anchor;
        return link.length() > linkLength ? anchor + link.normalized(linkLength) : goal;
    }

private:
    std::vector<Point> _points;
};

} // namespace tolva
