#pragma once

#include "kiv/game/graphics/RowSpan.h"
#include "kiv/game/graphics/renderers/IRenderer.h"

namespace kiv {

/// Tiles a picture. `render` and `getRenderBounds` act on one tile with its top-left corner at the origin.
class IRepeatingSpriteRenderer : public virtual IRenderer {
public:
    /// What a draw of some bounds fills, in the renderer's units. Rows outside `painted` get no paint at all,
    /// and those of `opaque` are opaque from edge to edge.
    struct Rows {
        RowSpan painted;
        RowSpan opaque;
    };

    /// Covers `bounds`, with the corner of one tile at their top-left corner plus `offset`.
    virtual void renderInBounds(const Rectangle& bounds, Point offset, const Matrix& matrix = {},
                                const OptionalColorTransform& colorTransform = {},
                                std::string_view blendMode = NORMAL_BLEND_MODE) = 0;
    /// Like `renderInBounds`, but fills only some rows of the bounds, where the picture is the same as it
    /// would be there. Still one draw call.
    virtual void renderRowsInBounds(const Rectangle& bounds, Point offset, const RowSpan& rows,
                                    const Matrix& matrix = {},
                                    const OptionalColorTransform& colorTransform = {}) = 0;
    /// Like `renderRowsInBounds`, but also leaves out the rows without paint.
    virtual void renderPaintedRowsInBounds(const Rectangle& bounds, Point offset, const RowSpan& rows,
                                           const Matrix& matrix = {},
                                           const OptionalColorTransform& colorTransform = {}) = 0;
    /// For `renderInBounds` with the same bounds and offset. A renderer that does not know its pixels
    /// paints everything and nothing opaque.
    virtual Rows rowsInBounds(const Rectangle& bounds, Point offset) const = 0;
};

} // namespace kiv
