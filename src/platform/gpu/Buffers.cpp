#include "platform/gpu/Buffers.h"

#include "platform/core/Error.h"

#include <GLES2/gl2.h>

namespace platform {

namespace {

/// New storage each time: writing into the old would wait for the draws that still read it.
template <class T>
void replaceContent(GLenum target, std::span<const T> items) {
    glBufferData(target, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), GL_DYNAMIC_DRAW);
}

} // namespace

VertexBuffer::VertexBuffer(std::shared_ptr<GpuDevice> device, int vertexCount, int floatsPerVertex)
    : GpuResource(std::move(device), Kind::Buffer), _vertexCount(vertexCount),
      _floatsPerVertex(floatsPerVertex) {
    if (vertexCount < 0 || vertexCount > MAX_VERTICES || floatsPerVertex < 1)
        throw Error("Invalid vertex buffer size: " + std::to_string(vertexCount));
    // The driver makes the buffer at its first binding: better now than in the frame that first draws it.
    bind(GL_ARRAY_BUFFER);
}

void VertexBuffer::upload(std::span<const float> floats) {
    if (std::ssize(floats) > std::ptrdiff_t{_vertexCount} * _floatsPerVertex)
        throw Error("The vertices do not fit their buffer");
    if (bind(GL_ARRAY_BUFFER))
        replaceContent(GL_ARRAY_BUFFER, floats);
}

IndexBuffer::IndexBuffer(std::shared_ptr<GpuDevice> device, int indexCount)
    : GpuResource(std::move(device), Kind::Buffer), _indexCount(indexCount) {
    bind(GL_ELEMENT_ARRAY_BUFFER);
}

void IndexBuffer::upload(std::span<const std::uint16_t> indices) {
    if (std::ssize(indices) > _indexCount)
        throw Error("The indices do not fit their buffer");
    _uploadedCount = static_cast<int>(indices.size());
    if (bind(GL_ELEMENT_ARRAY_BUFFER))
        replaceContent(GL_ELEMENT_ARRAY_BUFFER, indices);
}

} // namespace platform
