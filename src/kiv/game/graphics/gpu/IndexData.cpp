#include "kiv/game/graphics/gpu/IndexData.h"

namespace kiv {

void IndexData::addPolygon(int base, int count) {
    int back = base + count - 1;
    int previous = base;
    int front = base + 1;
    for (bool forward = true; front < back; forward = !forward) {
        addTriangle(back, previous, front);
        previous = forward ? front++ : back--;
    }
}

const IndexBuffer& IndexData::buffer() {
    if (_dirty)
        updateBuffer();
    return *_buffer;
}

void IndexData::updateBuffer() {
    const int count = static_cast<int>(_indices.size());
    if (!_buffer || _buffer->indexCount() < count)
        _buffer = _context->createIndexBuffer(count);
    _buffer->upload(_indices);
    _dirty = false;
}

} // namespace kiv
