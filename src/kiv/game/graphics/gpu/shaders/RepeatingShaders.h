#pragma once

#include "kiv/game/graphics/gpu/shaders/TransformShaderBase.h"

namespace kiv {

/// Repeats a texture over a unit quad. The uv transform is (u start, v start, u span, v span).
class TextureShader final : public TransformShaderBase {
public:
    static constexpr int UV_TRANSFORM = 4;

    TextureShader();
};

/// As `TextureShader`, with each channel multiplied.
class ColorMultipliedTextureShader final : public TransformShaderBase {
public:
    static constexpr int COLOR_MULTIPLIERS = 4;
    static constexpr int UV_TRANSFORM = 5;

    ColorMultipliedTextureShader();
};

/// As `TextureShader`, with each channel multiplied and then offset in proportion to the texel's alpha.
class ColorTransformedTextureShader final : public TransformShaderBase {
public:
    static constexpr int COLOR_OFFSETS = 4;
    static constexpr int COLOR_MULTIPLIERS = 5;
    static constexpr int UV_TRANSFORM = 6;

    ColorTransformedTextureShader();
};

} // namespace kiv
