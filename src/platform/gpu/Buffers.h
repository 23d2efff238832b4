#pragma once

#include "platform/gpu/GpuResource.h"

#include <cstdint>
#include <span>

namespace platform {

/// Room for a fixed number of vertices. Made by `GpuContext`.
class VertexBuffer final : public GpuResource {
public:
    /// As many as a 16-bit index can name.
    static constexpr int MAX_VERTICES = 65536;

    VertexBuffer(std::shared_ptr<GpuDevice> device, int vertexCount, int floatsPerVertex);

    int vertexCount() const { return _vertexCount; }
    int floatsPerVertex() const { return _floatsPerVertex; }

    /// Replaces the content with whole vertices, which may be fewer than there is room for.
    void upload(std::span<const float> floats);

private:
    int _vertexCount;
    int _floatsPerVertex;
};

/// Room for a fixed number of vertex indices, three to a triangle. Made by `GpuContext`.
class IndexBuffer final : public GpuResource {
public:
    IndexBuffer(std::shared_ptr<GpuDevice> device, int indexCount);

    int indexCount() const { return _indexCount; }
    int uploadedCount() const { return _uploadedCount; }

    /// Replaces the content; the indices may be fewer than there is room for.
    void upload(std::span<const std::uint16_t> indices);

private:
    int _indexCount;
    int _uploadedCount = 0;
};

} // namespace platform
