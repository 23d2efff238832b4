#pragma once

#include "kiv/game/graphics/gpu/RendererBase.h"
#include "kiv/game/graphics/gpu/SpriteData.h"
#include "kiv/game/graphics/renderers/IAnimationRenderer.h"

#include <span>

namespace platform {
class BitmapData;
class DisplayObject;
} // namespace platform

namespace kiv {

/// Adds one frame of an animation to the sprite batch. A frame out of range counts as the nearest one.
class SpriteSheetRenderer final : public RendererBase, public virtual IAnimationRenderer {
public:
    /// There must be at least one frame.
    SpriteSheetRenderer(DrawContext3D& context, AnimationData animation);

    /// Draws the clip as it is given, with any changes to its children, and leaves it at its last frame.
    static std::shared_ptr<SpriteSheetRenderer> createFromClip(DrawContext3D& context, DisplayObject& clip,
                                                               double scale = 1);
    static std::shared_ptr<SpriteSheetRenderer>
    createFromBitmapData(DrawContext3D& context, std::span<const std::shared_ptr<BitmapData>> bitmaps,
                         std::span<const Point> offsets, double scale = 1);

    const AnimationData& animation() const { return _animation; }

    int frameCount() const override { return static_cast<int>(_animation.frames.size()); }
    void renderFrame(int frame, const Matrix& matrix, const OptionalColorTransform& colorTransform = {},
                     std::string_view blendMode = NORMAL_BLEND_MODE) override;
    Rectangle getFrameRenderBounds(int frame, const Matrix& matrix) const override;

    void render(const Matrix& matrix, const OptionalColorTransform& colorTransform = {},
                std::string_view blendMode = NORMAL_BLEND_MODE) override {
        renderFrame(0, matrix, colorTransform, blendMode);
    }
    Rectangle getRenderBounds(const Matrix& matrix) const override { return getFrameRenderBounds(0, matrix); }
    void dispose() override;

private:
    const SpriteFrame& frameAt(int frame) const;

    AnimationData _animation;
};

} // namespace kiv
