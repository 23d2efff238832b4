#pragma once

#include "kiv/game/graphics/renderers/IRenderer.h"

namespace kiv {

/// Draws a sequence of frames, counted from 0. `render` and `getRenderBounds` act on frame 0.
class IAnimationRenderer : public virtual IRenderer {
public:
    virtual int frameCount() const = 0;
    virtual void renderFrame(int frame, const Matrix& matrix,
                             const OptionalColorTransform& colorTransform = {},
                             std::string_view blendMode = NORMAL_BLEND_MODE) = 0;
    virtual Rectangle getFrameRenderBounds(int frame, const Matrix& matrix) const = 0;
};

} // namespace kiv
