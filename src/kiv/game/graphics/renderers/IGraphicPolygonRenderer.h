#pragma once

#include "kiv/game/graphics/renderers/IPolygonRenderer.h"

namespace kiv {

/// Fills polygons with a picture.
class IGraphicPolygonRenderer : public virtual IPolygonRenderer {
public:
    /// Draws with the picture moved by `offset` under the unchanged polygons.
    virtual void renderWithOffset(const Matrix& matrix, const OptionalColorTransform& colorTransform,
                                  std::string_view blendMode, Point offset = {}) = 0;
};

} // namespace kiv
