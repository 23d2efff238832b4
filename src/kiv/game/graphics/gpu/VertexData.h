#pragma once

#include "kiv/Prelude.h"
#include "platform/gpu/GpuContext.h"

namespace kiv {

/// Vertices that are collected in main memory and sent to the GPU when they are about to be drawn.
/// Neither the array nor the GPU buffer ever shrinks, so refilling the list allocates nothing. The buffer
/// is made when the array grows, as large as the array can become without moving: both are replaced
/// seldom, and at the same moment.
class VertexDataBase {
public:
    /// Each vertex has `vertexSize` floats, of which the first two are its position.
    VertexDataBase(std::shared_ptr<GpuContext> context, int vertexSize)
        : _context(std::move(context)), _vertexSize(vertexSize) {}

    int count() const { return _count; }
    std::span<const float> vertices() const {
        return {_vertices.data(), static_cast<std::size_t>(_count * _vertexSize)};
    }

    /// Appends a vertex. The caller writes its other floats at the place returned, before the next change.
    float* startVertex(Point position) {
        const auto start = static_cast<std::size_t>(_count++) * _vertexSize;
        if (start == _vertices.size())
            grow(start + _vertexSize);
        _dirty = true;
        return write(&_vertices[start], position);
    }

    /// The GPU's copy, brought up to date. The list must not be empty.
    const VertexBuffer& buffer();
    void clear() { _count = 0; }
    /// Makes room for `count` vertices, here and in the GPU's copy.
    void reserve(int count);
    void dispose();

protected:
    static float* write(float* place, Point point) {
        place[0] = static_cast<float>(point.x);
        place[1] = static_cast<float>(point.y);
        return place + 2;
    }

private:
    void grow(std::size_t size);
    void createBuffer();

    std::shared_ptr<GpuContext> _context;
    int _vertexSize;
    int _count = 0;
    bool _dirty = true;
    std::vector<float> _vertices;
    std::shared_ptr<VertexBuffer> _buffer;
};

/// Vertices of a position and texture coordinates.
class TextureVertexData final : public VertexDataBase {
public:
    explicit TextureVertexData(std::shared_ptr<GpuContext> context) : VertexDataBase(std::move(context), 4) {}

    void addVertex(Point position, Point uv) { write(startVertex(position), uv); }
};

/// Vertices of a position, texture coordinates and a tint.
class ColorTextureVertexData final : public VertexDataBase {
public:
    explicit ColorTextureVertexData(std::shared_ptr<GpuContext> context)
        : VertexDataBase(std::move(context), 12) {}

    void addVertex(Point position, Point uv, const Float4& offsets, const Float4& multipliers) {
        float* const colors = write(startVertex(position), uv);
        std::ranges::copy(multipliers, std::ranges::copy(offsets, colors).out);
    }
};

} // namespace kiv
