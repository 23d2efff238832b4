#pragma once

#include "kiv/math/Geometry.h"

#include <span>

/// Operations on outlines: lists of points of which the last connects back to the first.
namespace kiv::Polygon {

using Points = std::span<const Point>;

/// The point at an index that wraps around, so that edge i ends at `vertexAt(points, i + 1)`.
inline Point vertexAt(Points points, std::size_t index) {
    return points[index % points.size()];
}

/// Positive when the outline runs clockwise on the screen.
double area(Points points);
/// Whether the outline never turns both ways. Fewer than three points are not convex.
bool isConvexArray(Points points);

/// The box around any sequence of points, each mapped by `matrix`; none for an empty one.
template <class Sequence>
std::optional<Rectangle> iterableBounds(Sequence&& points, const Matrix& matrix = {}) {
    std::optional<Rectangle> box;
    for (const Point& point : points) {
        const Point mapped = matrix.transformPoint(point);
        if (box)
            Geometry::unionRectangleWithPoint(*box, mapped);
        else
            box = Rectangle{mapped.x, mapped.y};
    }
    return box;
}

std::optional<Rectangle> bounds(Points points, const Matrix& matrix = {});

/// Points into the list; the first wins a tie. Null for an empty list.
const Point* nearestVertex(Point point, Points vertices);
/// The nearest point of the outline, or of the open chain; the origin for an empty list.
Point nearestEdgePoint(Point point, Points vertices, bool closed = true);

/// A point on a vertical edge is inside; any other point of the outline counts as the points just below it.
bool pointIsInside(Point point, Points vertices);
/// On which side of the vertical line through `x` the outline goes on from `start`: -1, 1, or 0 for neither.
int nextPointSide(Points vertices, std::size_t start, double x);

} // namespace kiv::Polygon
