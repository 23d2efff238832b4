#pragma once

#include "kiv/game/graphics/gpu/shaders/TransformShaderBase.h"

namespace kiv {

/// Repeats a texture over a unit quad. The uv transform is (u start, v start, u span, v span), and only the
/// rows of the quad from `ROWS`.x to `ROWS`.y are drawn: (0, 1) for all of it.
class TextureShader final : public TransformShaderBase {
public:
    static constexpr int UV_TRANSFORM = 4;
    static constexpr int ROWS = 5;

    TextureShader();
};

/// As `TextureShader`, with each channel multiplied.
class ColorMultipliedTextureShader final : public TransformShaderBase {
public:
    static constexpr int COLOR_MULTIPLIERS = 4;
    static constexpr int UV_TRANSFORM = 5;
    static constexpr int ROWS = 6;

    ColorMultipliedTextureShader();
};

/// As `TextureShader`, with each channel multiplied and then offset in proportion to the texel's alpha.
class ColorTransformedTextureShader final : public TransformShaderBase {
public:
    static constexpr int COLOR_OFFSETS = 4;
    static constexpr int COLOR_MULTIPLIERS = 5;
    static constexpr int UV_TRANSFORM = 6;
    static constexpr int ROWS = 7;

    ColorTransformedTextureShader();
};

} // namespace kiv
