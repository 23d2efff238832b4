/*
 * Turns sizes, tints and colours into the forms the GPU takes, working in doubles and narrowing to
 * floats last.
 */
#include "kiv/game/graphics/gpu/Drawing3DUtility.h"

#include <bit>

namespace kiv {

int Drawing3DUtility::getTextureSize(int size) {
    // Zero and negative sizes give 1, 300 gives 512, and the upper clamp keeps the result within
    // an int.
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::clamp(size, 1, 1 << 30))));
}

auto Drawing3DUtility::colorTransformTo3DVectors(const ColorTransform& tint)
    -> ColorVectors<Matrix3D::Vector> {
    const double alpha = tint.alphaMultiplier;
    // Offsets run to 255, so with an alpha multiplier of 0.5 a red offset of 51 becomes 0.1.
    const double unit = alpha / 255;
    return {
        {tint.redMultiplier * alpha, tint.greenMultiplier * alpha, tint.blueMultiplier * alpha, alpha},
        {tint.redOffset * unit, tint.greenOffset * unit, tint.blueOffset * unit, tint.alphaOffset * unit}};
}

auto Drawing3DUtility::colorTransformToFloatVectors(const ColorTransform& tint) -> ColorVectors<Float4> {
    const auto vectors = colorTransformTo3DVectors(tint);
    return {toFloatVector(vectors.multipliers), toFloatVector(vectors.offsets)};
}

Float4 Drawing3DUtility::colorToFloatVector(unsigned color, double alpha) {
    // Red is not masked, so a colour above 0xFFFFFF would give more than 1. The alpha is not
    // multiplied in.
    return toFloatVector({(color >> 16) / 255.0, (color >> 8 & 0xFF) / 255.0, (color & 0xFF) / 255.0, alpha});
}

Float4 Drawing3DUtility::toFloatVector(const Matrix3D::Vector& vector) {
    return {static_cast<float>(vector[0]), static_cast<float>(vector[1]), static_cast<float>(vector[2]),
            static_cast<float>(vector[3])};
}

} // namespace kiv
