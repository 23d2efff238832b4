#pragma once

#include "kiv/game/graphics/renderers/IRenderer.h"

namespace platform {
class BitmapData;
}

namespace kiv {

/// Draws one still picture.
class ISpriteRenderer : public virtual IRenderer {
public:
    /// Replaces the picture of a renderer that owns its texture. `offset` is its top-left corner in pixels.
    virtual void setGraphicData(const BitmapData& bitmap, Point offset) = 0;
};

} // namespace kiv
