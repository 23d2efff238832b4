#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

/// Plays a clip once, rasterising it on every draw. It suits a clip that is too long to keep as frames, or
/// whose children its owner changes.
class StreamingAnimationGraphic : public GraphicBase, public virtual IConfigurable {
public:
    /// Measures the frames of a clip and rasterises its parts at a draw context's scale, which would
    /// otherwise take many frames' time when a graphic of the clip is first initialised and drawn. The parts
    /// are rasterised on a thread of their own, unless the clip shows text. Both are kept for the rest of the
    /// run; rasters at another scale replace the first.
    static void prepare(const std::string& resourceID, double scale);

    /// Key: `resourceID`.
    void configure(const Value& configuration) override;
    /// Starts playing at the first frame.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;
    void update(double frameTime) override;

    /// The live clip; null while the graphic is not initialised.
    const std::shared_ptr<MovieClip>& graphic() const { return _graphic; }

    // Neither changes the frame.
    void play() { _playing = true; }
    void stop() { _playing = false; }

    int totalFrames() const;
    /// Counted from 0.
    int currentFrame() const;
    /// Whether the last frame shows.
    bool completed() const { return currentFrame() + 1 >= totalFrames(); }

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    /// The size of the largest frame, at the place of the frame drawn last.
    Rectangle getBounds(const Matrix& matrix = {}) const override;

protected:
    void onDrawContextResize() override;

private:
    void createRenderer();

    std::string _resourceID;
    bool _playing = false;
    std::shared_ptr<MovieClip> _graphic;
    /// The greatest width and the greatest height of any frame.
    Point _largestFrame;
    std::shared_ptr<BitmapData> _bitmap;
    RendererHandle<ISpriteRenderer> _renderer;
};

} // namespace kiv
