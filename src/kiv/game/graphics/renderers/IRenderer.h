#pragma once

#include "kiv/IDisposable.h"
#include "kiv/game/graphics/DrawTypes.h"

namespace kiv {

/// Draws one piece of content. Every matrix maps the renderer's own units to world units.
class IRenderer : public virtual IDisposable {
public:
    /// Only between the draw context's `beginDraw` and `endDraw`.
    virtual void render(const Matrix& matrix, const OptionalColorTransform& colorTransform = {},
                        std::string_view blendMode = NORMAL_BLEND_MODE) = 0;
    /// The box that `render` would cover.
    virtual Rectangle getRenderBounds(const Matrix& matrix) const = 0;
};

} // namespace kiv
