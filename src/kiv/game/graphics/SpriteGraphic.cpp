/*
 * Shows one picture through a sprite renderer, which is either shared under a resource ID or made
 * privately from a display object. Initialising, resizing and changing the ID all choose the
 * renderer in one place, from the stored ID and display object. Drawing and measuring use
 * whichever renderer is held.
 */
#include "kiv/game/graphics/SpriteGraphic.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "platform/display/DisplayObject.h"

namespace kiv {

void SpriteGraphic::configure(const Value& configuration) {
    _resourceID = configuration.get("resourceID", std::string());
    _graphic = configuration.get<std::shared_ptr<DisplayObject>>("graphic");
    _offset = configuration.get("offset", Point());
    _pixelSnapping = configuration.get("pixelSnapping", true);
}

void SpriteGraphic::initialize(const Value& state) {
    GraphicBase::initialize(state);
    acquireRenderer();
}

void SpriteGraphic::deinitialize() {
    _renderer.reset();
    GraphicBase::deinitialize();
}

void SpriteGraphic::setGraphicID(std::string resourceID) {
    _resourceID = std::move(resourceID);
    // Without a draw context the ID is only stored, and initialize acquires its renderer later.
    if (drawContext())
        acquireRenderer();
}

void SpriteGraphic::setGraphic(DisplayObject& graphic) {
    // The display object is not stored, so the next acquireRenderer doesn't know of it.
    _renderer = RendererHandle(drawContext()->createSpriteRendererWithGraphic(graphic));
}

void SpriteGraphic::acquireRenderer() {
    // The ID wins over the display object, and with neither the old renderer is given up. On
    // replacement the new renderer is taken before the old one is released.
    if (!_resourceID.empty())
        _renderer = drawContext()->acquireSpriteRenderer(_resourceID);
    else if (_graphic)
        setGraphic(*_graphic);
    else
        _renderer.reset();
}

void SpriteGraphic::onDrawContextResize() {
    acquireRenderer();
    announceResize();
}

void SpriteGraphic::draw(DrawContext3D&, const Matrix& parentMatrix,
                         const OptionalColorTransform& parentColorTransform) {
    if (_renderer)
        _renderer->render(worldTransform(parentMatrix, _offset), worldColorTransform(parentColorTransform),
                          blendMode());
}

Rectangle SpriteGraphic::getBounds(const Matrix& matrix) const {
    // The offset enters here just as in draw, so the box matches what is drawn.
    return _renderer ? _renderer->getRenderBounds(worldTransform(matrix, _offset)) : emptyBounds(matrix);
}

} // namespace kiv
