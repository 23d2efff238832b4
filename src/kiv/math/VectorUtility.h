#pragma once

#include "kiv/math/Geometry.h"

/// Operations on points that stand for directions.
namespace kiv::VectorUtility {

/// The projection onto the direction of `axis`. The zero axis counts as vertical.
inline Point component(Point vector, Point axis) {
    return Geometry::nearestSegmentPoint({}, axis, vector);
}

/// Mirrored across the line through the origin along `axis`.
inline Point reflect(Point vector, Point axis) {
    return component(vector, axis) * 2 - vector;
}

/// A quarter turn clockwise.
constexpr Point perpendicular(Point vector) {
    return {-vector.y, vector.x};
}

constexpr void scale(Point& vector, double factor) {
    vector *= factor;
}

} // namespace kiv::VectorUtility
