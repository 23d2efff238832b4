#pragma once

#include "platform/geometry/Matrix.h"

#include <array>

namespace platform {

/// A 4×4 mapping of the point (x, y, z, 1), the identity at first.
/// As with `Matrix`, every change applies after the mapping so far.
struct Matrix3D {
    using Vector = std::array<double, 4>;

    /// Row n gives the result's coordinate n, so the translation is the last column.
    std::array<Vector, 4> rows{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    /// Maps x and y as `matrix` does and leaves z alone.
    static constexpr Matrix3D fromMatrix(const Matrix& matrix) {
        return {{{{matrix.a, matrix.c, 0, matrix.tx},
                  {matrix.b, matrix.d, 0, matrix.ty},
                  {0, 0, 1, 0},
                  {0, 0, 0, 1}}}};
    }

    /// This mapping followed by `next`.
    [[nodiscard]] Matrix3D then(const Matrix3D& next) const;

    Matrix3D& append(const Matrix3D& next) { return *this = then(next); }
    Matrix3D& translate(double x, double y, double z);
    Matrix3D& scale(double x, double y, double z);

    /// Where the point (x, y, 0, 1) lands in the plane.
    Point transformPoint(Point point) const;

    bool operator==(const Matrix3D&) const = default;
};

} // namespace platform
