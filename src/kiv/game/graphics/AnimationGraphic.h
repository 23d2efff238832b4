#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

/// One frame animation, which moves on by one frame with every update. It starts playing at frame 0.
class AnimationGraphic : public GraphicBase, public virtual IConfigurable {
public:
    /// Keys: `resourceID`, `loop`, `offset`, `pixelSnapping`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void update(double frameTime) override;

    /// Carries on, or starts again when the animation has completed.
    void play();
    /// Stops at frame 0.
    void stop();

    bool playing() const { return _playing; }
    void setPlaying(bool playing) { _playing = playing; }
    /// True from the update after the last frame was reached, unless the animation loops.
    bool completed() const { return _completed; }
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    int currentFrame() const { return _currentFrame; }
    /// Changes neither `playing` nor `completed`.
    void setCurrentFrame(int frame) { _currentFrame = frame; }
    int totalFrames() const { return _totalFrames; }
    /// Recorded only: drawing does not depend on it.
    bool pixelSnapping() const { return _pixelSnapping; }
    void setPixelSnapping(bool pixelSnapping) { _pixelSnapping = pixelSnapping; }

    /// Shows these frames until the next resize, which returns to the configured resource.
    void setFrames(std::span<const std::shared_ptr<BitmapData>> bitmaps, std::span<const Point> offsets);

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

protected:
    void onDrawContextResize() override;

private:
    void acquireRenderer();
    void setRenderer(RendererHandle<IAnimationRenderer> renderer);

    std::string _resourceID;
    Point _offset;
    bool _pixelSnapping = true;
    bool _loop = false;
    bool _playing = false;
    bool _completed = false;
    int _currentFrame = 0;
    int _totalFrames = 0;
    RendererHandle<IAnimationRenderer> _renderer;
};

} // namespace kiv
