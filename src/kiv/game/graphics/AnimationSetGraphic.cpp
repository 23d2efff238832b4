/*
 * Keeps one renderer for each named animation and plays one of them at a time. `_current` is an
 * index into `_animations`, so it has to be cleared before that list is emptied and looked up
 * again after it is refilled. `setAnimation` chooses the animation, rate and looping, `update`
 * turns the rate into whole frame steps, and `draw` and `getBounds` use the resulting frame.
 * `acquireRenderers` rebuilds the list from the configured resources at `initialize` and after a
 * resize.
 */
#include "kiv/game/graphics/AnimationSetGraphic.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"

namespace kiv {

void AnimationSetGraphic::configure(const Value& configuration) {
    _resources.clear();
    if (const Value& resources = configuration["resources"]; !resources.isNull())
        for (const auto& [animationID, resourceID] : resources.map())
            _resources.push_back({animationID, resourceID.text()});

    const std::string first = _resources.empty() ? "" : _resources.front().animationID;
    _defaultAnimationID = configuration.get("defaultAnimationID", first);
    // `setLoop` and `setAnimation` change `_loop`, so the configured value is also kept apart for
    // the next `initialize`.
    _loop = _defaultLoop = configuration.get("loop", false);
    _offset = configuration.get("offset", Point());
    _pixelSnapping = configuration.get("pixelSnapping", true);
}

void AnimationSetGraphic::initialize(const Value& state) {
    GraphicBase::initialize(state);
    _current.reset();
    acquireRenderers();
    setAnimation(_defaultAnimationID, _defaultLoop);
}

void AnimationSetGraphic::deinitialize() {
    _current.reset();
    _animations.clear();
    GraphicBase::deinitialize();
}

void AnimationSetGraphic::acquireRenderers() {
    _animations.clear();
    for (const auto& [animationID, resourceID] : _resources)
        _animations.push_back({animationID, drawContext()->acquireAnimationRenderer(resourceID)});
}

void AnimationSetGraphic::onDrawContextResize() {
    // This has to be a copy: `currentAnimationID` returns a reference into `_animations`, which
    // `acquireRenderers` clears. `_current` is emptied as well, because an override of
    // `acquireRenderers` may call `setRenderer`, which would otherwise use the old index on a
    // partly filled list.
    const std::string shown = currentAnimationID();
    _current.reset();
    acquireRenderers();

    // The new renderer may have fewer frames, so the frame is limited to its last one. An
    // animation that was only added at run time may be gone, and then the default one starts
    // afresh.
    _current = findAnimation(shown);
    if (_current)
        _frameIndex = std::min(_frameIndex, lastFrame());
    else
        setAnimation(_defaultAnimationID, _defaultLoop);
    announceResize();
}

void AnimationSetGraphic::setAnimation(std::string_view animationID, bool loop, double frameRate) {
    const bool alreadyShown = _current && _animations[*_current].id == animationID;
    const auto animation = alreadyShown ? _current : findAnimation(animationID);
    // Nothing has been assigned yet, so an unknown ID leaves the current playback as it was.
    if (!animation)
        throw Error("Animation not found: " + std::string(animationID));

    _frameRate = frameRate;
    _loop = loop;
    if (alreadyShown) {
        // Keeps a finished animation finished when the call is repeated. With 4 frames, a rate of
        // 1 and no loop, a call at frame 3 leaves it completed and not playing, while a call at
        // frame 1 lets it play on.
        const bool atEnd =
            (frameRate > 0 && _frameIndex == lastFrame()) || (frameRate < 0 && _frameIndex == 0);
        _completed = !loop && atEnd;
    } else {
        _current = animation;
        setFrameIndex(frameRate > 0 ? 0 : lastFrame());
    }
    _playing = !_completed;
}

void AnimationSetGraphic::update(double frameTime) {
    GraphicBase::update(frameTime);
    if (!_playing || !_current)
        return;

    // The part below one frame is carried over. At a rate of 2.5, the first update moves 2 frames
    // and keeps 0.5, and the second moves 3. Truncation goes towards zero, so negative rates work
    // the same way backwards.
    _frameFraction += _frameRate;
    const double steps = std::trunc(_frameFraction);
    if (steps == 0)
        return;
    _frameFraction -= steps;

    // A loop starts again at its first frame, however far the step went past the end.
    const double frame = _frameIndex + steps;
    // With 4 frames, a step of 3 from frame 2 gives 5: a loop goes to 0, and otherwise the
    // animation completes at 3 - 0 = 3. Going backwards, `start` is 3 and the animation completes
    // at 0.
    const int start = steps > 0 ? 0 : lastFrame();
    if (frame >= 0 && frame <= lastFrame())
        _frameIndex = toInt32(frame);
    else if (_loop)
        _frameIndex = start;
    else
        completeAt(lastFrame() - start);
}

void AnimationSetGraphic::completeAt(int frameIndex) {
    // This clears `_completed`, so the flag is set after it.
    setFrameIndex(frameIndex);
    _completed = true;
    _playing = false;
}

void AnimationSetGraphic::play() {
    if (_completed)
        stop();
    _playing = true;
}

void AnimationSetGraphic::stop() {
    _playing = false;
    _completed = false;
    _frameIndex = 0;
}

void AnimationSetGraphic::setLoop(bool loop) {
    _loop = loop;
    // Playback does not resume by itself, but with the flag cleared `play` carries on from the
    // present frame instead of going back to 0.
    if (loop)
        _completed = false;
}

void AnimationSetGraphic::setFrameIndex(int frameIndex) {
    _frameIndex = frameIndex;
    _frameFraction = 0;
    _completed = false;
}

const std::string& AnimationSetGraphic::currentAnimationID() const {
    static const std::string none;
    return _current ? _animations[*_current].id : none;
}

void AnimationSetGraphic::setAnimationGraphic(std::string_view animationID, MovieClip& clip) {
    setRenderer(animationID, RendererHandle(drawContext()->createAnimationRendererWithGraphic(clip)));
}

void AnimationSetGraphic::setAnimationFrames(std::string_view animationID,
                                             std::span<const std::shared_ptr<BitmapData>> bitmaps,
                                             std::span<const Point> offsets) {
    setRenderer(animationID,
                RendererHandle(drawContext()->createAnimationRendererWithData(bitmaps, offsets)));
}

void AnimationSetGraphic::setRenderer(std::string_view animationID,
                                      RendererHandle<IAnimationRenderer> renderer) {
    if (const auto animation = findAnimation(animationID))
        _animations[*animation].renderer = std::move(renderer);
    else
        _animations.push_back({std::string(animationID), std::move(renderer)});

    // The animation just replaced may be the one shown, and its new renderer may have fewer
    // frames.
    if (_current)
        _frameIndex = std::min(_frameIndex, lastFrame());
}

std::optional<std::size_t> AnimationSetGraphic::findAnimation(std::string_view animationID) const {
    const auto found = std::ranges::find(_animations, animationID, &Animation::id);
    if (found == _animations.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - _animations.begin());
}

void AnimationSetGraphic::draw(DrawContext3D&, const Matrix& parentMatrix,
                               const OptionalColorTransform& parentColorTransform) {
    if (_current)
        currentRenderer().renderFrame(_frameIndex, worldTransform(parentMatrix, _offset),
                                      worldColorTransform(parentColorTransform), blendMode());
}

Rectangle AnimationSetGraphic::getBounds(const Matrix& matrix) const {
    return _current ? currentRenderer().getFrameRenderBounds(_frameIndex, worldTransform(matrix, _offset))
                    : emptyBounds(matrix);
}

} // namespace kiv
