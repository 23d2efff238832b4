/*
 * Draws single frames of an animation whose frames share one texture, by handing them to the
 * context's sprite batch. The factories get the texture and frames from `TextureUtility`, either
 * by drawing a graphic or by uploading finished bitmaps. Once disposed, a renderer keeps its
 * frames but not its texture, so bounds can still be asked for while drawing does nothing.
 */
#include "kiv/game/graphics/gpu/SpriteSheetRenderer.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/SpriteBatch.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"

namespace kiv {

SpriteSheetRenderer::SpriteSheetRenderer(DrawContext3D& context, AnimationData animation)
    : RendererBase(&context), _animation(std::move(animation)) {
    // Tests the member, since the parameter has already been moved from. Without a frame, the
    // upper limit in `frameAt` would be -1, below the lower limit of 0, which `std::clamp` does
    // not allow.
    if (_animation.frames.empty())
        throw Error("An animation needs at least one frame");
}

std::shared_ptr<SpriteSheetRenderer> SpriteSheetRenderer::createFromClip(DrawContext3D& context,
                                                                         DisplayObject& clip, double scale) {
    return std::make_shared<SpriteSheetRenderer>(
        context, TextureUtility::rasterizeFrames(*context.context(), clip, scale));
}

std::shared_ptr<SpriteSheetRenderer>
SpriteSheetRenderer::createFromBitmapData(DrawContext3D& context,
                                          std::span<const std::shared_ptr<BitmapData>> bitmaps,
                                          std::span<const Point> offsets, double scale) {
    return std::make_shared<SpriteSheetRenderer>(
        context, TextureUtility::uploadFrames(*context.context(), bitmaps, offsets, scale));
}

void SpriteSheetRenderer::renderFrame(int frame, const Matrix& matrix,
                                      const OptionalColorTransform& colorTransform, std::string_view) {
    if (!_animation.texture)
        return;
    const auto& [bounds, textureBounds] = frameAt(frame);
    SpriteBatch& batch = context()->spriteBatch();
    batch.prepareFor(*_animation.texture, colorTransform);
    batch.addSprite(bounds, _animation.texture, textureBounds, matrix, colorTransform);
}

Rectangle SpriteSheetRenderer::getFrameRenderBounds(int frame, const Matrix& matrix) const {
    return mapBounds(frameAt(frame).bounds, matrix);
}

const SpriteFrame& SpriteSheetRenderer::frameAt(int frame) const {
    // With 5 frames, 7 gives frame 4 and -2 gives frame 0.
    return _animation.frames[static_cast<std::size_t>(std::clamp(frame, 0, frameCount() - 1))];
}

void SpriteSheetRenderer::dispose() {
    _animation.texture = nullptr;
    RendererBase::dispose();
}

} // namespace kiv
