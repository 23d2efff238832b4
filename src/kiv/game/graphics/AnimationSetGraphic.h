#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

/// Several named frame animations, of which one shows at a time. Its frame rate counts frames per update and
/// may be fractional or negative.
class AnimationSetGraphic : public GraphicBase, public virtual IConfigurable {
public:
    /// Keys: `resources` (animation ID to resource ID), `defaultAnimationID`, `loop`, `offset`,
    /// `pixelSnapping`.
    void configure(const Value& configuration) override;
    /// Plays the default animation, looping as configured.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void update(double frameTime) override;

    /// Starts another animation at its first frame, or at its last when the rate is not positive.
    /// The animation already shown keeps its frame, so this may be called on every update.
    void setAnimation(std::string_view animationID, bool loop = false, double frameRate = 1);
    /// Carries on, or starts again at frame 0 when the animation has completed.
    void play();
    /// Stops at frame 0.
    void stop();

    /// Empty while the graphic is not initialised.
    const std::string& currentAnimationID() const;
    const std::string& defaultAnimationID() const { return _defaultAnimationID; }
    bool playing() const { return _playing; }
    bool completed() const { return _completed; }
    bool loop() const { return _loop; }
    void setLoop(bool loop);
    int frameIndex() const { return _frameIndex; }
    void setFrameIndex(int frameIndex);
    /// Recorded only: drawing does not depend on it.
    bool pixelSnapping() const { return _pixelSnapping; }
    void setPixelSnapping(bool pixelSnapping) { _pixelSnapping = pixelSnapping; }

    // These replace or add an animation until the next resize, which returns to the configured set.
    void setAnimationGraphic(std::string_view animationID, MovieClip& clip);
    void setAnimationFrames(std::string_view animationID,
                            std::span<const std::shared_ptr<BitmapData>> bitmaps,
                            std::span<const Point> offsets);

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

protected:
    struct Resource {
        std::string animationID;
        std::string resourceID;
    };

    const std::vector<Resource>& resources() const { return _resources; }
    /// Takes the configured animations' renderers, in `initialize` and after a resize. A subclass that
    /// replaces animations does so here, after calling this.
    virtual void acquireRenderers();
    void onDrawContextResize() override;

private:
    struct Animation {
        std::string id;
        RendererHandle<IAnimationRenderer> renderer;
    };

    std::optional<std::size_t> findAnimation(std::string_view animationID) const;
    void setRenderer(std::string_view animationID, RendererHandle<IAnimationRenderer> renderer);
    IAnimationRenderer& currentRenderer() const { return *_animations[*_current].renderer; }
    int lastFrame() const { return currentRenderer().frameCount() - 1; }
    void completeAt(int frameIndex);

    std::vector<Resource> _resources;
    std::string _defaultAnimationID;
    bool _defaultLoop = false;
    Point _offset;
    bool _pixelSnapping = true;

    /// The configured animations first, then those that were added.
    std::vector<Animation> _animations;
    std::optional<std::size_t> _current;
    bool _loop = false;
    bool _playing = false;
    bool _completed = false;
    double _frameRate = 1;
    double _frameFraction = 0;
    int _frameIndex = 0;
};

} // namespace kiv
