#pragma once

#include "kiv/Prelude.h"
#include "platform/gpu/Shader.h"

namespace kiv {

/// The shaders of the sprite batch take vertices in world units and one matrix to clip space.
class BatchShaderBase : public Shader {
public:
    static constexpr int PROJECTION = 0;

    Matrix3D projection() const { return matrixConstant(PROJECTION); }
    void setProjection(const Matrix3D& projection) { setConstant(PROJECTION, projection); }

protected:
    using Shader::Shader;
};

/// Draws `TextureVertexData`.
class BatchTextureShader final : public BatchShaderBase {
public:
    BatchTextureShader();
};

/// Draws `ColorTextureVertexData`. Offsets are scaled by the texel's alpha, so transparent texels stay so.
class BatchColorTransformTextureShader final : public BatchShaderBase {
public:
    BatchColorTransformTextureShader();
};

} // namespace kiv
