#pragma once

#include "kiv/game/graphics/RendererHandle.h"

namespace kiv {

class DrawContext3D;

/// An animation that is played once, a frame at a time. It keeps its renderer fresh across resizes.
class OneShotAnimation final : public Object {
public:
    /// Starts from the first frame.
    void start(const std::shared_ptr<DrawContext3D>& drawContext, const std::string& resourceID);
    void stop();

    /// 0 while stopped.
    int frameCount() const { return _renderer ? _renderer->frameCount() : 0; }
    int frameIndex() const { return _frameIndex; }
    void advance(int frames = 1) { _frameIndex += frames; }
    bool completed() const { return _frameIndex >= frameCount(); }

    /// A completed animation draws nothing, and its bounds are a point.
    void draw(const Matrix& matrix, const OptionalColorTransform& colorTransform) const;
    Rectangle getBounds(const Matrix& matrix) const;

private:
    void acquireRenderer();

    std::shared_ptr<DrawContext3D> _drawContext;
    std::string _resourceID;
    RendererHandle<IAnimationRenderer> _renderer;
    int _frameIndex = 0;
};

} // namespace kiv
