/*
 * Composes 4×4 mappings by matrix multiplication and applies them to points of the plane;
 * `translate` and `scale` each append an elementary matrix.
 */
#include "platform/gpu/Matrix3D.h"

namespace platform {

Matrix3D Matrix3D::then(const Matrix3D& next) const {
    Matrix3D product;
    for (std::size_t row = 0; row < 4; ++row) {
        // This is the product next × this, so a column vector meets this mapping first.
        const Vector& weights = next.rows[row];
        for (std::size_t column = 0; column < 4; ++column)
            product.rows[row][column] = weights[0] * rows[0][column] + weights[1] * rows[1][column] +
                                        weights[2] * rows[2][column] + weights[3] * rows[3][column];
    }
    return product;
}

Matrix3D& Matrix3D::translate(double x, double y, double z) {
    return append({{{{1, 0, 0, x}, {0, 1, 0, y}, {0, 0, 1, z}, {0, 0, 0, 1}}}});
}

Matrix3D& Matrix3D::scale(double x, double y, double z) {
    return append({{{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1}}}});
}

Point Matrix3D::transformPoint(Point point) const {
    // With z = 0 the third column drops out. Dividing by the fourth coordinate gives perspective;
    // affine mappings divide by 1.
    const auto apply = [&](const Vector& row) { return row[0] * point.x + row[1] * point.y + row[3]; };
    return Point{apply(rows[0]), apply(rows[1])} / apply(rows[3]);
}

} // namespace platform
