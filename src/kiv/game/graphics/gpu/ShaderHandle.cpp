/*
 * Holds a share in a context's shader from construction to destruction, without keeping the
 * context itself alive.
 */
#include "kiv/game/graphics/gpu/ShaderHandle.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"

namespace kiv {

ShaderHandle::ShaderHandle(DrawContext3D& context, const Type* shaderType)
    : _context(share(&context)), _type(shaderType), _shader(context.getShader(shaderType)) {
    if (_shader)
        return;
    _shader = shaderType->create<Shader>();
    context.addShader(_shader, shaderType);
}

// The swap leaves the old shader in `other`, whose destructor releases it.
ShaderHandle& ShaderHandle::operator=(ShaderHandle other) noexcept {
    std::swap(_context, other._context);
    std::swap(_type, other._type);
    std::swap(_shader, other._shader);
    return *this;
}

ShaderHandle::~ShaderHandle() {
    // Empty and moved-from handles have no context and release nothing.
    if (const auto context = _context.lock())
        context->releaseShader(_type, *_shader);
}

} // namespace kiv
