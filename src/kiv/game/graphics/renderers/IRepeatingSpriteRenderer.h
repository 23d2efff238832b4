#pragma once

#include "kiv/game/graphics/renderers/IRenderer.h"

namespace kiv {

/// Tiles a picture. `render` and `getRenderBounds` act on one tile with its top-left corner at the origin.
class IRepeatingSpriteRenderer : public virtual IRenderer {
public:
    /// Covers `bounds`, with the corner of one tile at their top-left corner plus `offset`.
    virtual void renderInBounds(const Rectangle& bounds, Point offset, const Matrix& matrix = {},
                                const OptionalColorTransform& colorTransform = {},
                                std::string_view blendMode = NORMAL_BLEND_MODE) = 0;
};

} // namespace kiv
