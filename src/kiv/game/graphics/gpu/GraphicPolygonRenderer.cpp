/*
 * Gathers polygons in one shared list of vertices and indices, and hands them to the context's
 * sprite batch with a picture as their fill. The factories put the picture on the GPU once, and
 * adding or clearing polygons afterwards leaves it alone. Every render passes the whole list
 * again, so polygons stay until they are cleared.
 */
#include "kiv/game/graphics/gpu/GraphicPolygonRenderer.h"

#include "kiv/game/graphics/PointBounds.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/SpriteBatch.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"

namespace kiv {

GraphicPolygonRenderer::GraphicPolygonRenderer(DrawContext3D& context, SpriteData fill)
    : RendererBase(&context), _fill(std::move(fill)) {}

std::shared_ptr<GraphicPolygonRenderer> GraphicPolygonRenderer::createFromBitmapData(DrawContext3D& context,
                                                                                     const BitmapData& bitmap,
                                                                                     Point offset,
                                                                                     double scale) {
    return std::make_shared<GraphicPolygonRenderer>(
        context, TextureUtility::uploadPicture(*context.context(), bitmap, offset, scale));
}

std::shared_ptr<GraphicPolygonRenderer>
GraphicPolygonRenderer::createFromDisplayObject(DrawContext3D& context, DisplayObject& graphic,
                                                double scale) {
    return std::make_shared<GraphicPolygonRenderer>(
        context, TextureUtility::rasterizePicture(*context.context(), graphic, scale));
}

void GraphicPolygonRenderer::addPolygon(std::span<const Point> points, bool) {
    // Fewer than two points leave no trace, not even in the render bounds.
    if (points.size() < 2)
        return;
    // The indices come first because they start at the vertex count before this polygon: after one
    // of four points, the next starts at 4.
    _indices.addPolygon(static_cast<int>(_vertices.size()), static_cast<int>(points.size()));
    _vertices.insert(_vertices.end(), points.begin(), points.end());
}

void GraphicPolygonRenderer::clear() {
    _vertices.clear();
    _indices.clear();
}

void GraphicPolygonRenderer::renderWithOffset(const Matrix& matrix,
                                              const OptionalColorTransform& colorTransform, std::string_view,
                                              Point offset) {
    // The texture is null after `dispose`, so a late render returns before it asks for the batch.
    if (!_fill.texture || _indices.triangleCount() == 0)
        return;
    SpriteBatch& batch = context()->spriteBatch();
    batch.prepareFor(*_fill.texture, colorTransform);
    // The offset moves only the picture's rectangle. The vertices go in as they are, so the fill
    // shifts inside an outline that stays put.
    batch.addPolygon(_vertices, _indices.indices(), _fill.texture, _fill.textureBounds,
                     _fill.spriteBounds.translated(offset), matrix, colorTransform);
}

Rectangle GraphicPolygonRenderer::getRenderBounds(const Matrix& matrix) const {
    return PointBounds(_vertices, matrix).box();
}

std::optional<Rectangle> GraphicPolygonRenderer::getPolygonRenderBounds(std::span<const Point> points,
                                                                        const Matrix& matrix) const {
    // Measures the points given, without adding them or looking at those already held.
    return PointBounds(points, matrix).boxIfAny();
}

void GraphicPolygonRenderer::dispose() {
    clear();
    _fill.texture = nullptr;
    RendererBase::dispose();
}

} // namespace kiv
