/*
 * Fills polygons with a configured picture through a renderer that it holds between `initialize`
 * and `deinitialize`. The polygons live in that renderer and not here, so a new renderer after a
 * resize has to be filled again by the owner.
 */
#include "kiv/game/graphics/GraphicPolygonGraphic.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "platform/display/DisplayObject.h"

namespace kiv {

void GraphicPolygonGraphic::configure(const Value& configuration) {
    _fillGraphic = configuration.get<std::string>("fillGraphic");
    _fillGraphicPosition = configuration.get("fillGraphicPosition", Point());
}

void GraphicPolygonGraphic::initialize(const Value& state) {
    GraphicBase::initialize(state);
    acquireRenderer();
}

void GraphicPolygonGraphic::deinitialize() {
    _renderer.reset();
    GraphicBase::deinitialize();
}

void GraphicPolygonGraphic::onDrawContextResize() {
    // The new renderer has to be in place before the event, since listeners add their polygons to
    // it in response.
    acquireRenderer();
    announceResize();
}

void GraphicPolygonGraphic::acquireRenderer() {
    const auto picture = TextureUtility::requireGraphic(_fillGraphic);
    _fillGraphicBounds = picture->getBounds(picture.get());
    _renderer = drawContext()->acquireGraphicPolygonRenderer(_fillGraphic);
}

// Without a renderer the polygon is dropped, not kept for later, so add polygons after
// `initialize`.
void GraphicPolygonGraphic::addPolygon(std::span<const Point> points, bool closed) {
    if (_renderer)
        _renderer->addPolygon(points, closed);
}

// The list is shared, so this also removes the polygons of other graphics with the same picture.
void GraphicPolygonGraphic::clear() {
    if (_renderer)
        _renderer->clear();
}

void GraphicPolygonGraphic::draw(DrawContext3D&, const Matrix& parentMatrix,
                                 const OptionalColorTransform& parentColorTransform) {
    if (_renderer)
        _renderer->renderWithOffset(worldTransform(parentMatrix), worldColorTransform(parentColorTransform),
                                    blendMode(), _fillGraphicPosition);
}

Rectangle GraphicPolygonGraphic::getBounds(const Matrix& matrix) const {
    return _renderer ? _renderer->getRenderBounds(worldTransform(matrix)) : Rectangle();
}

} // namespace kiv
