/*
 * Keeps the GPU's copy of a vertex list in step with the array. Changes only mark the list as
 * dirty, and the upload waits until the buffer is asked for.
 */
#include "kiv/game/graphics/gpu/VertexData.h"

namespace kiv {

const VertexBuffer& VertexDataBase::buffer() {
    // The buffer can be smaller than the array's room when `MAX_VERTICES` capped it, so the count
    // is checked again here.
    if (!_buffer || _buffer->vertexCount() < _count)
        createBuffer();
    if (_dirty) {
        _buffer->upload(vertices());
        _dirty = false;
    }
    return *_buffer;
}

void VertexDataBase::reserve(int count) {
    _vertices.reserve(static_cast<std::size_t>(count) * _vertexSize);
    createBuffer();
}

void VertexDataBase::grow(std::size_t size) {
    const std::size_t room = _vertices.capacity();
    _vertices.resize(size);
    if (_vertices.capacity() != room)
        createBuffer();
}

void VertexDataBase::createBuffer() {
    if (!_context)
        return;
    const int room = static_cast<int>(_vertices.capacity()) / _vertexSize;
    _buffer = _context->createVertexBuffer(std::max(std::min(room, VertexBuffer::MAX_VERTICES), _count),
                                           _vertexSize);
    // A new buffer holds none of the vertices yet, even if the list itself has not changed.
    _dirty = true;
}

void VertexDataBase::dispose() {
    *this = VertexDataBase(nullptr, _vertexSize);
}

} // namespace kiv
