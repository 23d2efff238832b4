#pragma once

#include "kiv/game/graphics/DrawTypes.h"

namespace kiv {

class DrawContext3D;

/// Anything that is drawn into the draw context.
class IDrawable : public virtual Object {
public:
    /// The parent's matrix and tint apply after the drawable's own. The camera is applied on the GPU.
    virtual void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
                      const OptionalColorTransform& parentColorTransform = {}) = 0;
};

} // namespace kiv
