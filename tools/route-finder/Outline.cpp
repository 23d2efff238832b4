/*
 * Reduces boxes and physics shapes to convex polygons of at most eight corners, and tells how far
 * such a polygon reaches along one axis within a band of the other. Every way of making or moving
 * one ends in `setCorners`, which keeps the corners, their count and the bounds in step.
 */
#include "route-finder/Outline.h"

#include "kiv/game/physics/shapes/ICircleShape.h"
#include "kiv/game/physics/shapes/IPolygonShape.h"
#include "kiv/game/physics/shapes/IRectangleShape.h"
#include "platform/core/Numbers.h"

namespace routes {

// The corners go around the box, as `slice` takes each pair of neighbours for an edge.
Outline::Outline(const Rectangle& box) {
    setCorners(std::array<Point, 4>{
        box.topLeft(), {box.right(), box.top()}, {box.right(), box.bottom()}, {box.left(), box.bottom()}});
}

// A shape of any other kind leaves the outline without corners.
Outline::Outline(const kiv::IPhysicsShape& shape) {
    if (const auto* rectangle = as<const kiv::IRectangleShape>(&shape)) {
        *this = Outline(rectangle->bounds());
    } else if (const auto* polygon = as<const kiv::IPolygonShape>(&shape)) {
        // The vertices are relative to the polygon's position, which is added in the next step.
        setCorners(polygon->vertices());
        *this = transformed(Matrix().translate(polygon->position().x, polygon->position().y));
    } else if (const auto* circle = as<const kiv::ICircleShape>(&shape)) {
        // The corners lie on the circle, so the octagon is slightly smaller: with a radius of 10
        // the middle of a side is about 9.24 from the center.
        std::array<Point, MOST_CORNERS> corners;
        for (std::size_t index = 0; index < MOST_CORNERS; ++index) {
            const double angle = 2 * PI * static_cast<double>(index) / MOST_CORNERS;
            corners[index] = circle->center() + Point{std::cos(angle), std::sin(angle)} * circle->radius();
        }
        setCorners(corners);
    }
}

Outline Outline::transformed(const Matrix& matrix) const {
    std::array<Point, MOST_CORNERS> corners;
    for (std::size_t index = 0; index < _count; ++index)
        corners[index] = matrix.transformPoint(_corners[index]);
    // The bounds are taken anew from the moved corners, as turning the old bounds would not give
    // an upright box.
    Outline result = *this;
    result.setCorners(std::span(corners).first(_count));
    return result;
}

void Outline::setCorners(std::span<const Point> corners) {
    Span x;
    Span y;
    _count = 0;
    for (const Point corner : corners) {
        // `at` throws if there are more than MOST_CORNERS.
        _corners.at(_count++) = corner;
        x.include(corner.x);
        y.include(corner.y);
    }
    _bounds = Rectangle::fromEdges(x.low, y.low, x.high, y.high);
}

// The extremes of a convex polygon within a band lie at corners inside the band or where an edge
// crosses its limits, so these are all that is looked at. An edge from (0, 0) to (10, 20) crosses
// the height 5 at a quarter of its length, so at x = 2.5. The result is empty if the band misses
// the polygon.
Span Outline::slice(double Point::*across, Span band, double Point::*along) const {
    Span covered;
    for (std::size_t index = 0; index < _count; ++index) {
        const Point from = _corners[index];
        const Point to = _corners[(index + 1) % _count];
        if (band.distanceTo(from.*across) == 0)
            covered.include(from.*along);
        for (const double edge : {band.low, band.high}) {
            // The ends lie on different sides of the limit, so the divisor below is never 0.
            if ((from.*across < edge) != (to.*across < edge))
                covered.include(
                    std::lerp(from.*along, to.*along, (edge - from.*across) / (to.*across - from.*across)));
        }
    }
    return covered;
}

} // namespace routes
