#pragma once

#include "platform/geometry/Rectangle.h"

#include <optional>

namespace platform {

/// The affine mapping (x, y) → (a·x + c·y + tx, b·x + d·y + ty).
/// Every change applies after the mapping so far: `Matrix().scale(2, 2).translate(5, 0)` scales first.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    /// This mapping followed by `next`.
    [[nodiscard]] constexpr Matrix then(const Matrix& next) const {
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                tx * next.a + ty * next.c + next.tx,
                tx * next.b + ty * next.d + next.ty};
    }

    constexpr Matrix& concat(const Matrix& next) { return *this = then(next); }
    constexpr Matrix& scale(double x, double y) { return concat({x, 0, 0, y}); }
    constexpr Matrix& translate(double x, double y) {
        tx += x;
        ty += y;
        return *this;
    }
    /// Clockwise on the screen, in radians.
    Matrix& rotate(double angle);

    /// None when the mapping flattens the plane.
    std::optional<Matrix> inverted() const;

    constexpr Point transformPoint(Point point) const { return deltaTransformPoint(point) + Point{tx, ty}; }
    /// Maps a direction: the translation is left out.
    constexpr Point deltaTransformPoint(Point point) const {
        return {a * point.x + c * point.y, b * point.x + d * point.y};
    }
    /// The box around the mapped corners.
    Rectangle transformBounds(const Rectangle& bounds) const;

    bool operator==(const Matrix&) const = default;
};

} // namespace platform
