/*
 * Plays one frame animation by counting updates, so its speed follows the update rate and not the
 * elapsed time. `initialize` rewinds it and takes the configured renderer, `update` moves the
 * frame index, and `draw` and `getBounds` hand that index to the renderer. `setRenderer` replaces
 * the renderer and the frame count together, which keeps `update` in step with what is drawn.
 */
#include "kiv/game/graphics/AnimationGraphic.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"

namespace kiv {

void AnimationGraphic::configure(const Value& configuration) {
    _resourceID = configuration.get("resourceID", std::string());
    _loop = configuration.get("loop", false);
    _offset = configuration.get("offset", Point());
    _pixelSnapping = configuration.get("pixelSnapping", true);
}

void AnimationGraphic::initialize(const Value& state) {
    GraphicBase::initialize(state);
    _completed = false;
    _playing = true;
    _currentFrame = 0;
    acquireRenderer();
}

void AnimationGraphic::deinitialize() {
    _renderer.reset();
    GraphicBase::deinitialize();
}

void AnimationGraphic::update(double frameTime) {
    GraphicBase::update(frameTime);
    if (!_playing)
        return;

    // With 3 frames, two updates lead from 0 to 2, and the third completes the animation or, when
    // it loops, returns to 0.
    if (_currentFrame < _totalFrames - 1) {
        ++_currentFrame;
    } else if (_loop) {
        _currentFrame = 0;
    } else {
        _completed = true;
        _playing = false;
    }
}

void AnimationGraphic::play() {
    // Left at its last frame, a completed animation would complete again on the next update.
    if (_completed)
        stop();
    _playing = true;
}

void AnimationGraphic::stop() {
    _playing = false;
    _completed = false;
    _currentFrame = 0;
}

void AnimationGraphic::setFrames(std::span<const std::shared_ptr<BitmapData>> bitmaps,
                                 std::span<const Point> offsets) {
    setRenderer(RendererHandle(drawContext()->createAnimationRendererWithData(bitmaps, offsets)));
}

void AnimationGraphic::acquireRenderer() {
    if (_resourceID.empty())
        setRenderer({});
    else
        setRenderer(drawContext()->acquireAnimationRenderer(_resourceID));
}

void AnimationGraphic::setRenderer(RendererHandle<IAnimationRenderer> renderer) {
    _renderer = std::move(renderer);
    _totalFrames = _renderer ? _renderer->frameCount() : 0;
}

void AnimationGraphic::onDrawContextResize() {
    // The renderer comes first, so that a listener that calls `setFrames` in response is not
    // overwritten.
    acquireRenderer();
    announceResize();
}

void AnimationGraphic::draw(DrawContext3D&, const Matrix& parentMatrix,
                            const OptionalColorTransform& parentColorTransform) {
    if (_renderer)
        _renderer->renderFrame(_currentFrame, worldTransform(parentMatrix, _offset),
                               worldColorTransform(parentColorTransform), blendMode());
}

Rectangle AnimationGraphic::getBounds(const Matrix& matrix) const {
    return _renderer ? _renderer->getFrameRenderBounds(_currentFrame, worldTransform(matrix, _offset))
                     : emptyBounds(matrix);
}

} // namespace kiv
