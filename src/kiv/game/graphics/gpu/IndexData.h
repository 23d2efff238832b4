#pragma once

#include "kiv/Prelude.h"
#include "platform/gpu/GpuContext.h"

namespace kiv {

/// Triangles as vertex numbers, collected and sent to the GPU like the vertices of `VertexDataBase`, whose
/// buffer likewise grows with the list.
class IndexData {
public:
    explicit IndexData(std::shared_ptr<GpuContext> context) : _context(std::move(context)) {}

    std::span<const std::uint16_t> indices() const { return _indices; }
    int triangleCount() const { return static_cast<int>(_indices.size() / 3); }

    void addTriangle(int a, int b, int c) {
        const std::size_t room = _indices.capacity();
        for (const int index : {a, b, c})
            _indices.push_back(static_cast<std::uint16_t>(index));
        if (_indices.capacity() != room)
            createBuffer();
        _dirty = true;
    }
    /// The two triangles of the four vertices from `base` on.
    void addQuad(int base) {
        addTriangle(base, base + 1, base + 2);
        addTriangle(base, base + 2, base + 3);
    }
    /// The triangles of the `count` vertices from `base` on, zig-zagging between the list's two ends.
    /// That fills a convex polygon, and also a band that runs down one edge and back up the other.
    void addPolygon(int base, int count);

    /// Whether the GPU has been sent the list.
    bool wasUploaded() const { return _wasUploaded; }
    /// The GPU's copy, brought up to date. The list must not be empty.
    const IndexBuffer& buffer();
    void clear() { _indices.clear(); }
    /// Makes room for `count` triangles, here and in the GPU's copy.
    void reserve(int count);
    void dispose() { *this = IndexData(nullptr); }

private:
    void createBuffer();

    std::shared_ptr<GpuContext> _context;
    bool _dirty = false;
    bool _wasUploaded = false;
    std::vector<std::uint16_t> _indices;
    std::shared_ptr<IndexBuffer> _buffer;
};

} // namespace kiv
