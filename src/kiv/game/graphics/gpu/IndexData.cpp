/*
 * Gathers triangle corners in a list and sends the whole list again when `buffer` finds it changed
 * or its GPU copy remade.
 */
#include "kiv/game/graphics/gpu/IndexData.h"

namespace kiv {

// Five vertices from 0 give (4, 0, 1), (4, 1, 2) and (3, 4, 2); fewer than three give none.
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
    if (!_buffer || _buffer->indexCount() < static_cast<int>(_indices.size()))
        createBuffer();
    if (_dirty) {
        _buffer->upload(_indices);
        _dirty = false;
        _wasUploaded = true;
    }
    return *_buffer;
}

void IndexData::reserve(int count) {
    _indices.reserve(static_cast<std::size_t>(count) * 3);
    createBuffer();
}

void IndexData::createBuffer() {
    if (!_context)
        return;
    _buffer = _context->createIndexBuffer(static_cast<int>(_indices.capacity()));
    // A new buffer holds nothing yet.
    _dirty = true;
}

} // namespace kiv
