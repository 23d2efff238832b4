/*
 * Draws a single row of repeated tiles across whatever part of the world the view shows. Both draw
 * and getBounds rely on strip, which works out the visible stretch from the camera, the owner's
 * position and the offset at each call, so nothing has to be updated when the view moves. The
 * renderer is acquired on initialize and again after a resize of the draw context.
 */
#include "tolva/game/graphics/RepeatingSpriteGraphic.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/SceneGraphObjectBase.h"

namespace tolva {

void RepeatingSpriteGraphic::configure(const Value& configuration) {
    _resourceID = configuration.get<std::string>("resourceID");
    _offset = configuration.get("offset", Point());
    _pixelSnapping = configuration.get("pixelSnapping", true);
}

void RepeatingSpriteGraphic::initialize(const Value& state) {
    _owner = dynamic_cast<const kiv::SceneGraphObjectBase*>(parent());
    if (!_owner || !_owner->sceneGraph())
        throw Error("Object not part of scene graph");

    GraphicBase::initialize(state);
    acquireRenderer();
    _graphicSize = _renderer->getRenderBounds({}).size();
}

void RepeatingSpriteGraphic::deinitialize() {
    _renderer.reset();
    _owner = nullptr;
    GraphicBase::deinitialize();
}

void RepeatingSpriteGraphic::onDrawContextResize() {
    acquireRenderer();
    announceResize();
}

void RepeatingSpriteGraphic::acquireRenderer() {
    _renderer = drawContext()->acquireRepeatingSpriteRenderer(_resourceID);
}

// For a view that starts at x 500, an owner at 100, a graphic at 20 and an offset of 5, the anchor
// is 125 and the strip starts at 375.
Rectangle RepeatingSpriteGraphic::strip() const {
    const Rectangle& view = _owner->sceneGraph()->camera()->viewPort();
    const double anchorX = _owner->x() + x() + _offset.x;
    return {view.x - anchorX, 0, view.width, _graphicSize.y};
}

void RepeatingSpriteGraphic::draw(kiv::DrawContext3D&, const Matrix& parentMatrix,
                                  const kiv::OptionalColorTransform& parentColorTransform) {
    if (!_renderer)
        return;
    const Rectangle bounds = strip();
    // The shift of -bounds.x cancels the strip's own start, which keeps the tiles fixed to the
    // anchor instead of sliding along with the view.
    _renderer->renderPaintedRowsInBounds(bounds, {-bounds.x, 0}, {bounds.top(), bounds.bottom()},
                                         worldTransform(parentMatrix, _offset),
                                         worldColorTransform(parentColorTransform));
}

Rectangle RepeatingSpriteGraphic::getBounds(const Matrix& matrix) const {
    return _renderer ? worldTransform(matrix, _offset).transformBounds(strip()) : emptyBounds(matrix);
}

} // namespace tolva
