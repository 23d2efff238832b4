/*
 * Counts frames over a renderer that it gets from the draw context. `start` acquires the renderer
 * and listens for `RESIZE`, which acquires it again without touching the frame index; `stop` lets
 * go of both.
 */
#include "kiv/game/effects/OneShotAnimation.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"

#include <utility>

namespace kiv {

void OneShotAnimation::start(const std::shared_ptr<DrawContext3D>& drawContext,
                             const std::string& resourceID) {
    if (!drawContext)
        throw Error("Draw context not set");

    // A restart first drops the old renderer and the listener on the old context.
    stop();
    _drawContext = drawContext;
    _resourceID = resourceID;
    _frameIndex = 0;
    acquireRenderer();
    _drawContext->addEventListener(Event::RESIZE, this, &OneShotAnimation::acquireRenderer);
}

void OneShotAnimation::stop() {
    _renderer.reset();
    if (const auto drawContext = std::exchange(_drawContext, nullptr))
        drawContext->removeEventListeners(this);
}

void OneShotAnimation::draw(const Matrix& matrix, const OptionalColorTransform& colorTransform) const {
    // Without a renderer the frame count is 0, so `completed` is true and the handle is not used.
    if (!completed())
        _renderer->renderFrame(_frameIndex, matrix, colorTransform);
}

Rectangle OneShotAnimation::getBounds(const Matrix& matrix) const {
    return completed() ? Rectangle{matrix.tx, matrix.ty}
                       : _renderer->getFrameRenderBounds(_frameIndex, matrix);
}

void OneShotAnimation::acquireRenderer() {
    // A resize that is already being delivered still arrives after `stop`.
    if (_drawContext)
        _renderer = _drawContext->acquireAnimationRenderer(_resourceID);
}

} // namespace kiv
