/*
 * Rotation, inversion and bounds for a matrix that maps x to a·x + c·y + tx and y to b·x + d·y +
 * ty.
 */
#include "platform/geometry/Matrix.h"

namespace platform {

Matrix& Matrix::rotate(double angle) {
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    return concat({cosine, sine, -sine, cosine});
}

std::optional<Matrix> Matrix::inverted() const {
    const double determinant = a * d - b * c;
    // A zero determinant flattens the plane, and an overflowing or NaN one gives no usable
    // quotients.
    if (determinant == 0 || !std::isfinite(determinant))
        return std::nullopt;
    return Matrix{d / determinant,
                  -b / determinant,
                  -c / determinant,
                  a / determinant,
                  (c * ty - d * tx) / determinant,
                  (b * tx - a * ty) / determinant};
}

Rectangle Matrix::transformBounds(const Rectangle& bounds) const {
    const Point corner = transformPoint(bounds.topLeft());
    const Point across = deltaTransformPoint({bounds.width, 0});
    const Point down = deltaTransformPoint({0, bounds.height});
    // Negative sides pull the corner back: a quarter turn takes 10 by 20 at the origin to x -20, y
    // 0, width 20, height 10.
    return {corner.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
            corner.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
            std::abs(across.y) + std::abs(down.y)};
}

} // namespace platform
