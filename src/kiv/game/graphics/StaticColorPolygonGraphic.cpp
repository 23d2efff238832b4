/*
 * Passes polygons straight to a private renderer that is built with one colour and also supplies
 * the bounds. Nothing is stored here to rebuild them from, so after a resize they have to come
 * from the owner again.
 */
#include "kiv/game/graphics/StaticColorPolygonGraphic.h"

#include "kiv/game/graphics/gpu/StaticColorPolygonRenderer.h"

namespace kiv {

void StaticColorPolygonGraphic::configure(const Value& configuration) {
    _fillColor = configuration.get("fillColor", 0u);
    _fillAlpha = configuration.get("fillAlpha", 1.0);
}

void StaticColorPolygonGraphic::initialize(const Value& state) {
    GraphicBase::initialize(state);
    createRenderer();
}

void StaticColorPolygonGraphic::deinitialize() {
    _renderer.reset();
    GraphicBase::deinitialize();
}

void StaticColorPolygonGraphic::onDrawContextResize() {
    // Building comes before announcing, so that polygons added in response reach the new renderer.
    createRenderer();
    announceResize();
}

void StaticColorPolygonGraphic::createRenderer() {
    // The colour is read only here, so a configuration that arrives later shows from the next
    // initialise or resize.
    _renderer =
        RendererHandle(std::make_shared<StaticColorPolygonRenderer>(*drawContext(), _fillColor, _fillAlpha));
}

void StaticColorPolygonGraphic::addPolygon(std::span<const Point> points, bool closed) {
    // Polygons that arrive before initialize or after deinitialize are dropped, not queued.
    if (_renderer)
        _renderer->addPolygon(points, closed);
}

void StaticColorPolygonGraphic::clear() {
    if (_renderer)
        _renderer->clear();
}

void StaticColorPolygonGraphic::draw(DrawContext3D&, const Matrix& parentMatrix,
                                     const OptionalColorTransform& parentColorTransform) {
    if (_renderer)
        _renderer->render(worldTransform(parentMatrix), worldColorTransform(parentColorTransform),
                          blendMode());
}

Rectangle StaticColorPolygonGraphic::getBounds(const Matrix& matrix) const {
    // Without a renderer the result is a default rectangle, whatever the matrix.
    return _renderer ? _renderer->getRenderBounds(worldTransform(matrix)) : Rectangle();
}

} // namespace kiv
