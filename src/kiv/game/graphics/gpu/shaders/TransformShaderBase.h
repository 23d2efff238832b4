#pragma once

#include "kiv/Prelude.h"
#include "platform/gpu/Shader.h"

namespace kiv {

/// A shader whose first four registers map a renderer's own units to clip space.
/// Each subclass names its further registers.
class TransformShaderBase : public Shader {
public:
    static constexpr int TRANSFORM = 0;

    Matrix3D transform() const { return matrixConstant(TRANSFORM); }
    void setTransform(const Matrix3D& transform) { setConstant(TRANSFORM, transform); }

protected:
    using Shader::Shader;
};

} // namespace kiv
