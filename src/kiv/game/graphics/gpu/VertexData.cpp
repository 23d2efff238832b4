#include "kiv/game/graphics/gpu/VertexData.h"

namespace kiv {

const VertexBuffer& VertexDataBase::buffer() {
    if (_dirty)
        updateBuffer();
    return *_buffer;
}

void VertexDataBase::updateBuffer() {
    if (!_buffer || _buffer->vertexCount() < _count)
        _buffer = _context->createVertexBuffer(_count, _vertexSize);
    _buffer->upload(vertices());
    _dirty = false;
}

void VertexDataBase::dispose() {
    *this = VertexDataBase(nullptr, _vertexSize);
}

} // namespace kiv
