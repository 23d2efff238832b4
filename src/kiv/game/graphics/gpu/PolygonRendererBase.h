#pragma once

#include "kiv/game/graphics/gpu/IndexData.h"
#include "kiv/game/graphics/gpu/RendererBase.h"
#include "kiv/game/graphics/gpu/ShaderHandle.h"
#include "kiv/game/graphics/gpu/VertexData.h"
#include "kiv/game/graphics/renderers/IPolygonRenderer.h"

namespace kiv {

/// Keeps triangulated polygons for a subclass that draws them with one call of its own.
class PolygonRendererBase : public RendererBase, public virtual IPolygonRenderer {
public:
    void clear() override;
    /// The box around all vertices, outlines included; all zero when there are none.
    Rectangle getRenderBounds(const Matrix& matrix) const override;
    std::optional<Rectangle> getPolygonRenderBounds(std::span<const Point> points,
                                                    const Matrix& matrix = {}) const override;
    void dispose() override;

    int vertexCount() const { return _vertices.count(); }
    /// How many `render` draws.
    int triangleCount() const;

protected:
    /// With `staticIndices` the triangles of the first draw outlast `clear`, and the owner must add polygons
    /// with the same point counts in the same order each time.
    PolygonRendererBase(DrawContext3D& context, int vertexSize, bool staticIndices = false);

    // Every vertex gets `attributes` after its position.
    void addFill(std::span<const Point> points, std::span<const float> attributes = {});
    void addQuad(const std::array<Point, 4>& corners, std::span<const float> attributes = {});

    /// Draws the sprite batch, so that it lies below, and binds the shader to the polygons under `matrix`.
    /// The caller sets its other constants and then calls `drawTriangles`. There must be a triangle to draw.
    GpuContext& bind(const ShaderHandle& shader, const Matrix& matrix, bool blended);
    void drawTriangles();

private:
    void addVertices(std::span<const Point> points, std::span<const float> attributes);
    bool indicesAreFixed() const { return _staticIndices && _indices.wasUploaded(); }

    VertexDataBase _vertices;
    IndexData _indices;
    std::size_t _vertexSize;
    bool _staticIndices;
    int _triangleCount = 0;
};

} // namespace kiv
