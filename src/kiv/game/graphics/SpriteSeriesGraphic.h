#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/graphics/GraphicBase.h"
#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

/// Draws all frames of an animation at once, each where its owner puts it: the segments of a chain.
/// Frame 0 lies at the back.
class SpriteSeriesGraphic : public GraphicBase, public virtual IConfigurable {
public:
    /// Keys: `resourceID`, `pixelSnapping`.
    void configure(const Value& configuration) override;
    /// Puts every frame at the origin.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    int totalFrames() const { return static_cast<int>(_frameTransforms.size()); }
    /// Scales the frame, then rotates it, then moves it.
    void setFrameTransform(int frame, double x, double y, double rotation = 0, double scaleX = 1,
                           double scaleY = 1);

    /// Recorded only: drawing does not depend on it.
    bool pixelSnapping() const { return _pixelSnapping; }
    void setPixelSnapping(bool pixelSnapping) { _pixelSnapping = pixelSnapping; }

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

protected:
    void onDrawContextResize() override;

private:
    std::string _resourceID;
    bool _pixelSnapping = true;
    std::vector<Matrix> _frameTransforms;
    RendererHandle<IAnimationRenderer> _renderer;
};

} // namespace kiv
