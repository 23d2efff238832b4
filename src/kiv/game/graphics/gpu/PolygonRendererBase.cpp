/*
 * Collects polygons as vertices and triangle indices, until a subclass calls `bind` and then
 * `drawTriangles`. New indices count from the present number of vertices, so they are added before
 * the vertices that they refer to. Once static indices have been uploaded, adding and clearing
 * leave them alone, and only the vertices and `_triangleCount` start afresh.
 */
#include "kiv/game/graphics/gpu/PolygonRendererBase.h"

#include "kiv/game/graphics/PointBounds.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/SpriteBatch.h"
#include "kiv/game/graphics/gpu/shaders/TransformShaderBase.h"

namespace kiv {

PolygonRendererBase::PolygonRendererBase(DrawContext3D& context, int vertexSize, bool staticIndices)
    : RendererBase(&context), _vertices(context.context(), vertexSize), _indices(context.context()),
      _vertexSize(static_cast<std::size_t>(vertexSize)), _staticIndices(staticIndices) {}

void PolygonRendererBase::addFill(std::span<const Point> points, std::span<const float> attributes) {
    const int count = static_cast<int>(points.size());
    // A single point would lower `_triangleCount` by one. Two points pass: they store vertices but
    // no triangle.
    if (count < 2 || !context())
        return;
    if (!indicesAreFixed())
        _indices.addPolygon(vertexCount(), count);
    addVertices(points, attributes);
    _triangleCount += count - 2;
}

void PolygonRendererBase::addQuad(const std::array<Point, 4>& corners, std::span<const float> attributes) {
    if (!context())
        return;
    if (!indicesAreFixed())
        _indices.addQuad(vertexCount());
    addVertices(corners, attributes);
    _triangleCount += 2;
}

void PolygonRendererBase::addVertices(std::span<const Point> points, std::span<const float> attributes) {
    for (const Point point : points)
        std::ranges::copy(attributes, _vertices.startVertex(point));
}

void PolygonRendererBase::clear() {
    _vertices.clear();
    _triangleCount = 0;
    if (!indicesAreFixed())
        _indices.clear();
}

int PolygonRendererBase::triangleCount() const {
    if (!indicesAreFixed())
        return _indices.triangleCount();

    // The owner may have broken its promise: stop before a triangle that was never stored or has lost a
    // corner.
    const auto indices = _indices.indices();
    // With indices 0, 1, 2, 0, 2, 3 and only three vertices left, the first lost index is at
    // position 5, and 5 / 3 keeps one whole triangle.
    const auto lost = std::ranges::find_if(indices, [&](int index) { return index >= vertexCount(); });
    return std::min(_triangleCount, static_cast<int>(lost - indices.begin()) / 3);
}

GpuContext& PolygonRendererBase::bind(const ShaderHandle& shader, const Matrix& matrix, bool blended) {
    context()->spriteBatch().render();
    GpuContext& gpu = context()->bindShader(shader.shader(), _vertices.buffer());
    gpu.setConstant(TransformShaderBase::TRANSFORM, toClipSpace(matrix));
    if (blended)
        gpu.setBlendFactors(BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha);
    else
        gpu.setBlendFactors(BlendFactor::One, BlendFactor::Zero);
    return gpu;
}

void PolygonRendererBase::drawTriangles() {
    // The first upload, made here by `buffer`, is what fixes static indices.
    context()->drawTriangles(_indices.buffer(), triangleCount());
}

Rectangle PolygonRendererBase::getRenderBounds(const Matrix& matrix) const {
    PointBounds bounds;
    // The position is the first two floats of each vertex, so the step must be the full vertex
    // size, attributes included.
    for (auto floats = _vertices.vertices(); !floats.empty(); floats = floats.subspan(_vertexSize))
        bounds.add(matrix.transformPoint({floats[0], floats[1]}));
    return bounds.box();
}

std::optional<Rectangle> PolygonRendererBase::getPolygonRenderBounds(std::span<const Point> points,
                                                                     const Matrix& matrix) const {
    return PointBounds(points, matrix).boxIfAny();
}

// From here on the context is null: adding does nothing, and `bind` and `drawTriangles` may no
// longer be called.
void PolygonRendererBase::dispose() {
    _vertices.dispose();
    _indices.dispose();
    RendererBase::dispose();
}

} // namespace kiv
