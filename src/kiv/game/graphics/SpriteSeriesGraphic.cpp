/*
 * Draws every frame of one shared animation renderer in a single pass, each under its own matrix.
 * Initialising acquires the renderer and sizes the matrix list from its frame count; drawing and
 * measuring then walk that list, so its length must not exceed the renderer's frames.
 */
#include "kiv/game/graphics/SpriteSeriesGraphic.h"

#include "kiv/game/graphics/PointBounds.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"

namespace kiv {

void SpriteSeriesGraphic::configure(const Value& configuration) {
    _resourceID = configuration.get<std::string>("resourceID");
    _pixelSnapping = configuration.get("pixelSnapping", true);
}

void SpriteSeriesGraphic::initialize(const Value& state) {
    GraphicBase::initialize(state);
    _renderer = drawContext()->acquireAnimationRenderer(_resourceID);
    _frameTransforms.assign(static_cast<std::size_t>(_renderer->frameCount()), Matrix());
}

void SpriteSeriesGraphic::deinitialize() {
    // An empty list keeps draw and getBounds from reaching the renderer once it is gone.
    _frameTransforms.clear();
    _renderer.reset();
    GraphicBase::deinitialize();
}

void SpriteSeriesGraphic::onDrawContextResize() {
    // The matrices are kept, so the frames stay where the owner put them.
    _renderer = drawContext()->acquireAnimationRenderer(_resourceID);
    announceResize();
}

void SpriteSeriesGraphic::setFrameTransform(int frame, double x, double y, double rotation, double scaleX,
                                            double scaleY) {
    // A frame out of range throws, and a negative one does too, since the cast makes it huge. With
    // scale 2, no rotation and a move by (10, 5), the frame's point (3, 1) lands at (16, 7).
    _frameTransforms.at(static_cast<std::size_t>(frame)) =
        Matrix{scaleX, 0, 0, scaleY}.rotate(rotation).translate(x, y);
}

void SpriteSeriesGraphic::draw(DrawContext3D&, const Matrix& parentMatrix,
                               const OptionalColorTransform& parentColorTransform) {
    const Matrix world = worldTransform(parentMatrix);
    const OptionalColorTransform tint = worldColorTransform(parentColorTransform);
    // The frame's own matrix applies first and the graphic's world matrix after it. List order is
    // drawing order.
    for (int frame = 0; const Matrix& frameTransform : _frameTransforms)
        _renderer->renderFrame(frame++, frameTransform.then(world), tint, blendMode());
}

Rectangle SpriteSeriesGraphic::getBounds(const Matrix& matrix) const {
    const Matrix world = worldTransform(matrix);
    PointBounds bounds;
    for (int frame = 0; const Matrix& frameTransform : _frameTransforms) {
        const Rectangle box = _renderer->getFrameRenderBounds(frame++, frameTransform.then(world));
        // Two opposite corners are enough, because each box is already upright in the target
        // space.
        bounds.add(box.topLeft());
        bounds.add({box.right(), box.bottom()});
    }
    return bounds.box();
}

} // namespace kiv
