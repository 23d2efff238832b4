/*
 * Turns a vector shape into pixels on each draw and shows them through a sprite renderer. The
 * owner draws into the shape; a draw measures it, readies a bitmap, rasterises into it and passes
 * it to the renderer, which is created on the first draw that needs it. A resize drops only the
 * renderer, so the shape survives and the next draw rasterises it at the context's scale.
 */
#include "kiv/game/graphics/ShapeGraphic.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"

namespace kiv {

void ShapeGraphic::configure(const Value& configuration) {
    _cache = configuration.get("cache", false);
}

void ShapeGraphic::initialize(const Value& state) {
    GraphicBase::initialize(state);
    _shape = std::make_shared<Shape>();
    _shape->setCacheAsBitmap(_cache);
}

void ShapeGraphic::deinitialize() {
    _shape = nullptr;
    _bitmap = nullptr;
    _renderer.reset();
    GraphicBase::deinitialize();
}

void ShapeGraphic::onDrawContextResize() {
    _renderer.reset();
    announceResize();
}

Graphics& ShapeGraphic::graphics() {
    if (!_shape)
        throw Error("Graphic has not been initialized");
    return _shape->graphics();
}

void ShapeGraphic::draw(DrawContext3D& drawContext, const Matrix& parentMatrix,
                        const OptionalColorTransform& parentColorTransform) {
    // A missing shape counts as an empty one, and neither touches the bitmap or the renderer.
    const Rectangle bounds = _shape ? _shape->getBounds(_shape.get()) : Rectangle();
    if (bounds.isEmpty())
        return;

    const double scale = drawContext.scale();
    // With scale 2 and a top left of (-3, 4), the offset is (-6, 8). The matrix below then moves
    // the shape by (6, -8), which puts that corner at the bitmap's (0, 0); the renderer gets the
    // offset to place the picture back.
    const Point offset = bounds.topLeft() * scale;
    prepareBitmap(bounds.size() * scale);
    // The colour transform goes into the pixels here, which is why render receives only a matrix.
    _bitmap->draw(*_shape, {scale, 0, 0, scale, -offset.x, -offset.y},
                  worldColorTransform(parentColorTransform).value_or(ColorTransform{}));

    if (_renderer)
        _renderer->setGraphicData(*_bitmap, offset);
    else
        _renderer = RendererHandle(drawContext.createSpriteRendererWithData(*_bitmap, offset));
    _renderer->render(worldTransform(parentMatrix));
}

void ShapeGraphic::prepareBitmap(Point pixelSize) {
    // Sizes round up so that no partial pixel is cut off. If the bitmap is 100 by 50 and 80.2 by
    // 60 is needed, the new one is 100 by 60.
    const int width = std::max(toInt32(std::ceil(pixelSize.x)), _bitmap ? _bitmap->width() : 1);
    const int height = std::max(toInt32(std::ceil(pixelSize.y)), _bitmap ? _bitmap->height() : 1);
    // A bitmap that is large enough is reused, and must be cleared or the previous drawing would
    // show through.
    if (_bitmap && _bitmap->width() == width && _bitmap->height() == height)
        _bitmap->fillRect(_bitmap->rect(), 0);
    else
        _bitmap = std::make_shared<BitmapData>(width, height);
}

Rectangle ShapeGraphic::getBounds(const Matrix& matrix) const {
    return _shape ? worldTransform(matrix).transformBounds(_shape->getBounds(_shape.get()))
                  : emptyBounds(matrix);
}

} // namespace kiv
