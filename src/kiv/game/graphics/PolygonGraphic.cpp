/*
 * Hands polygons to a private renderer and keeps the box around their vertices itself. The current
 * style is copied to the renderer with each polygon, so a setter affects later polygons only.
 * Initialising and resizing both build a new renderer, which starts without the polygons added to
 * the old one. While there is no renderer, adding and drawing do nothing.
 */
#include "kiv/game/graphics/PolygonGraphic.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"

namespace kiv {

void PolygonGraphic::configure(const Value& configuration) {
    const Style defaults;
    // Both copies are set, so a new configuration also replaces what the setters changed. A
    // missing key takes its value from Style's own initialisers.
    _style = _defaultStyle = {
        .fillColor = configuration.get("fillColor", defaults.fillColor),
        .fillAlpha = configuration.get("fillAlpha", defaults.fillAlpha),
        .lineColor = configuration.get("lineColor", defaults.lineColor),
        .lineAlpha = configuration.get("lineAlpha", defaults.lineAlpha),
        .lineThickness = configuration.get("lineThickness", defaults.lineThickness),
    };
}

void PolygonGraphic::initialize(const Value& state) {
    GraphicBase::initialize(state);
    _style = _defaultStyle;
    _vertexBounds = {};
    createRenderer();
}

void PolygonGraphic::deinitialize() {
    _renderer.reset();
    GraphicBase::deinitialize();
}

void PolygonGraphic::onDrawContextResize() {
    // The new renderer must be in place before the announcement, because the owner answers it by
    // adding polygons again.
    createRenderer();
    announceResize();
}

void PolygonGraphic::createRenderer() {
    _renderer = RendererHandle(drawContext()->createColorPolygonRenderer());
}

void PolygonGraphic::addPolygon(std::span<const Point> points, bool closed) {
    // Without a renderer the points are dropped and the bounds don't grow either.
    if (!_renderer)
        return;

    _renderer->setFillColor(_style.fillColor);
    _renderer->setFillAlpha(_style.fillAlpha);
    _renderer->setLineColor(_style.lineColor);
    _renderer->setLineAlpha(_style.lineAlpha);
    _renderer->setLineThickness(_style.lineThickness);
    _renderer->addPolygon(points, closed);
    for (const Point point : points)
        _vertexBounds.add(point);
}

void PolygonGraphic::clear() {
    if (_renderer)
        _renderer->clear();
    _vertexBounds = {};
}

void PolygonGraphic::draw(DrawContext3D&, const Matrix& parentMatrix,
                          const OptionalColorTransform& parentColorTransform) {
    if (_renderer)
        _renderer->render(worldTransform(parentMatrix), worldColorTransform(parentColorTransform),
                          blendMode());
}

Rectangle PolygonGraphic::getBounds(const Matrix& matrix) const {
    // Only the box is transformed, not each vertex, so under a rotation the result can be larger
    // than the polygons need.
    return worldTransform(matrix).transformBounds(_vertexBounds.box());
}

} // namespace kiv
