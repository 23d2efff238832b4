#pragma once

#include "kiv/Prelude.h"
#include "platform/gpu/Shader.h"

namespace kiv {

/// Conversions to the forms that the GPU takes.
class Drawing3DUtility {
public:
    Drawing3DUtility() = delete;

    /// What every device accepts, and the size of a sprite sheet.
    static constexpr int MAX_TEXTURE_WIDTH = 2048;
    static constexpr int MAX_TEXTURE_HEIGHT = 2048;

    /// A tint for premultiplied colours, as red, green, blue and alpha. The default changes nothing.
    template <class Vector>
    struct ColorVectors {
        Vector multipliers{1, 1, 1, 1};
        Vector offsets{};
    };

    /// The smallest power of two that is at least `size`.
    static int getTextureSize(int size);
    static Matrix3D matrixTo3D(const Matrix& matrix) { return Matrix3D::fromMatrix(matrix); }
    static ColorVectors<Matrix3D::Vector> colorTransformTo3DVectors(const ColorTransform& colorTransform);
    static ColorVectors<Float4> colorTransformToFloatVectors(const ColorTransform& colorTransform);
    /// The channels of 0xRRGGBB from 0 to 1, followed by the alpha.
    static Float4 colorToFloatVector(unsigned color, double alpha);
    static Float4 toFloatVector(const Matrix3D::Vector& vector);
};

} // namespace kiv
