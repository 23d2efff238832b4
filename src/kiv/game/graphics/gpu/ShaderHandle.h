#pragma once

#include "kiv/Prelude.h"
#include "platform/gpu/Shader.h"

namespace kiv {

class DrawContext3D;

/// One reference on the shader that a draw context shares for a shader class.
class ShaderHandle {
public:
    ShaderHandle() = default;
    /// Makes and registers the shader when the context has none of this type.
    ShaderHandle(DrawContext3D& context, const Type* shaderType);
    ShaderHandle(ShaderHandle&&) noexcept = default;
    ShaderHandle& operator=(ShaderHandle other) noexcept;
    ~ShaderHandle();

    void reset() { *this = ShaderHandle(); }
    explicit operator bool() const { return _shader != nullptr; }
    const std::shared_ptr<Shader>& shader() const { return _shader; }

private:
    std::weak_ptr<DrawContext3D> _context;
    const Type* _type = nullptr;
    std::shared_ptr<Shader> _shader;
};

} // namespace kiv
