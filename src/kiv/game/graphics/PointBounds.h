#pragma once

#include "kiv/Prelude.h"

#include <span>

namespace kiv {

/// The box around a growing set of points. Unlike `Rectangle::united`, it counts a box without area.
class PointBounds {
public:
    PointBounds() = default;
    PointBounds(std::span<const Point> points, const Matrix& matrix) {
        for (const Point point : points)
            add(matrix.transformPoint(point));
    }

    void add(Point point) {
        _min = _empty ? point : Point{std::min(_min.x, point.x), std::min(_min.y, point.y)};
        _max = _empty ? point : Point{std::max(_max.x, point.x), std::max(_max.y, point.y)};
        _empty = false;
    }

    /// All zero while there are no points.
    Rectangle box() const { return Rectangle::fromEdges(_min.x, _min.y, _max.x, _max.y); }
    std::optional<Rectangle> boxIfAny() const { return _empty ? std::nullopt : std::optional(box()); }

private:
    Point _min;
    Point _max;
    bool _empty = true;
};

} // namespace kiv
