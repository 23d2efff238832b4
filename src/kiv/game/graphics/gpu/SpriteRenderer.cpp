/*
 * Draws one picture by adding its rectangle, texture and tint to the context's shared sprite
 * batch, where it can join others that use the same texture. The picture is handed to the
 * constructor, or made by one of the two factories, whose renderers own their texture. Only an
 * owner can change its picture later, through `setGraphicData`.
 */
#include "kiv/game/graphics/gpu/SpriteRenderer.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/Drawing3DUtility.h"
#include "kiv/game/graphics/gpu/SpriteBatch.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "platform/display/BitmapData.h"

namespace kiv {

SpriteRenderer::SpriteRenderer(DrawContext3D& context, SpriteData sprite, bool textureOwner, double scale)
    : RendererBase(&context), _sprite(std::move(sprite)), _textureOwner(textureOwner), _scale(scale) {}

std::shared_ptr<SpriteRenderer> SpriteRenderer::createFromBitmapData(DrawContext3D& context,
                                                                     const BitmapData& bitmap, Point offset,
                                                                     double scale) {
    // The scale is used for the upload and also kept, so that later bitmaps are measured alike: at
    // scale 2, 100 pixels cover 50 units.
    return std::make_shared<SpriteRenderer>(
        context, TextureUtility::uploadPicture(*context.context(), bitmap, offset, scale), true, scale);
}

std::shared_ptr<SpriteRenderer>
SpriteRenderer::createFromDisplayObject(DrawContext3D& context, DisplayObject& graphic, double scale) {
    return std::make_shared<SpriteRenderer>(
        context, TextureUtility::rasterizePicture(*context.context(), graphic, scale), true, scale);
}

void SpriteRenderer::render(const Matrix& matrix, const OptionalColorTransform& colorTransform,
                            std::string_view) {
    if (!_sprite.texture)
        return;
    SpriteBatch& batch = context()->spriteBatch();
    // Without this, a tinted sprite would throw in a plain run, and one with another texture would
    // be drawn from the wrong picture.
    batch.prepareFor(*_sprite.texture, colorTransform);
    batch.addSprite(_sprite.spriteBounds, _sprite.texture, _sprite.textureBounds, matrix, colorTransform);
}

Rectangle SpriteRenderer::getRenderBounds(const Matrix& matrix) const {
    // The half texel that the batch adds round slanted sprites is not counted.
    return mapBounds(_sprite.spriteBounds, matrix);
}

void SpriteRenderer::setGraphicData(const BitmapData& bitmap, Point offset) {
    // A texture that is not owned may hold other pictures too, which an upload would overwrite.
    if (!context() || !_textureOwner)
        throw Error("Only a renderer that owns its texture takes new graphic data");

    auto texture = _sprite.texture;
    // What is still waiting in the batch was meant to show the old picture.
    context()->spriteBatch().render();
    // Texture sizes are compared, not bitmap sizes, since a texture can be larger than its bitmap.
    if (!texture || texture->width() != Drawing3DUtility::getTextureSize(bitmap.width()) ||
        texture->height() != Drawing3DUtility::getTextureSize(bitmap.height()))
        texture = TextureUtility::createTexture(*context()->context(), bitmap.width(), bitmap.height());
    _sprite = TextureUtility::uploadPicture(std::move(texture), bitmap, offset, _scale);
}

void SpriteRenderer::dispose() {
    // This only drops the renderer's share of the texture, so a sheet that others use stays alive.
    // `render` draws nothing afterwards.
    _sprite.texture = nullptr;
    RendererBase::dispose();
}

} // namespace kiv
