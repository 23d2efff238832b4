#pragma once

#include "kiv/game/graphics/gpu/shaders/TransformShaderBase.h"

namespace kiv {

/// Draws vertices of a position and a colour that is not premultiplied.
class ColorShader final : public TransformShaderBase {
public:
    ColorShader();
};

/// As `ColorShader`, with each channel multiplied and offset.
class TransformedColorShader final : public TransformShaderBase {
public:
    static constexpr int COLOR_OFFSETS = 4;
    static constexpr int COLOR_MULTIPLIERS = 5;

    TransformedColorShader();

    Float4 colorOffsets() const { return constant(COLOR_OFFSETS); }
    void setColorOffsets(const Float4& offsets) { setConstant(COLOR_OFFSETS, offsets); }
    Float4 colorMultipliers() const { return constant(COLOR_MULTIPLIERS); }
    void setColorMultipliers(const Float4& multipliers) { setConstant(COLOR_MULTIPLIERS, multipliers); }
};

/// Draws bare positions in one colour.
class StaticColorShader final : public TransformShaderBase {
public:
    static constexpr int COLOR = 4;

    StaticColorShader();

    Float4 color() const { return constant(COLOR); }
    void setColor(const Float4& color) { setConstant(COLOR, color); }
};

} // namespace kiv
