#pragma once

#include "kiv/game/graphics/gpu/RendererBase.h"
#include "kiv/game/graphics/gpu/SpriteData.h"
#include "kiv/game/graphics/renderers/ISpriteRenderer.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Adds one textured rectangle to the sprite batch.
class SpriteRenderer final : public RendererBase, public virtual ISpriteRenderer {
public:
    /// `scale` is the pixels per unit of the bitmaps that `setGraphicData` is given.
    SpriteRenderer(DrawContext3D& context, SpriteData sprite, bool textureOwner = true, double scale = 1);

    static std::shared_ptr<SpriteRenderer> createFromBitmapData(DrawContext3D& context,
                                                                const BitmapData& bitmap, Point offset = {},
                                                                double scale = 1);
    /// An empty display object gives a renderer that draws nothing.
    static std::shared_ptr<SpriteRenderer> createFromDisplayObject(DrawContext3D& context,
                                                                   DisplayObject& graphic, double scale = 1);

    const SpriteData& sprite() const { return _sprite; }

    void render(const Matrix& matrix, const OptionalColorTransform& colorTransform = {},
                std::string_view blendMode = NORMAL_BLEND_MODE) override;
    Rectangle getRenderBounds(const Matrix& matrix) const override;
    /// Keeps the texture when the bitmap needs one of the same size.
    void setGraphicData(const BitmapData& bitmap, Point offset) override;
    void dispose() override;

private:
    SpriteData _sprite;
    bool _textureOwner;
    double _scale;
};

} // namespace kiv
