/*
 * Draws display objects into new bitmaps and copies rectangles out of existing ones.
 * `getFramesData` steps a clip through its frames and calls `getBitmapData` on each, which fits
 * the scaled bounds to whole pixels, checks the size and draws. Resizing and sheet cutting both go
 * through `cut`, which keeps the source's transparency setting.
 */
#include "kiv/ui/GraphicsUtility.h"

#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"

namespace kiv::GraphicsUtility {
namespace {

double roundAwayFromZero(double number) {
    return number < 0 ? std::floor(number) : std::ceil(number);
}

Rectangle pixelRectangle(const Rectangle& bounds) {
    // Bounds from 2.7 to 10.2 become 2 to 11, which is 9 pixels.
    Rectangle pixels =
        Rectangle::fromEdges(std::trunc(bounds.left()), std::trunc(bounds.top()),
                             roundAwayFromZero(bounds.right()), roundAwayFromZero(bounds.bottom()));
    // Something flat, such as a horizontal line, could otherwise end up with a side of 0.
    pixels.width = std::max(pixels.width, 1.0);
    pixels.height = std::max(pixels.height, 1.0);
    return pixels;
}

std::shared_ptr<BitmapData> createBitmap(double width, double height) {
    // The condition is negated so that NaN fails it too. The pixel limit is separate from the side
    // limits: 8191 × 2048 passes, but 8191 × 2049 does not.
    if (!(width <= MAX_BITMAP_WIDTH && height <= MAX_BITMAP_HEIGHT && width * height <= MAX_BITMAP_PIXELS))
        throw Error("Bitmap is too large: " + numberText(width) + " x " + numberText(height));
    return std::make_shared<BitmapData>(toInt32(width), toInt32(height));
}

std::shared_ptr<BitmapData> cut(const BitmapData& source, int left, int top, int width, int height) {
    auto part = std::make_shared<BitmapData>(width, height, source.transparent());
    part->copyPixels(source, Rectangle::fromEdges(left, top, left + width, top + height), {});
    return part;
}

} // namespace

RasterizedGraphic getBitmapData(const DisplayObject& object, double scaleX, double scaleY) {
    // Both sides must be 0 here; an object with only one side of 0 is still drawn.
    if (object.width() == 0 && object.height() == 0)
        return {};
    if (const auto* bitmap = as<const Bitmap>(&object); bitmap && scaleX == 1 && scaleY == 1)
        return {bitmap->bitmapData(), {}};

    const auto [x, y, width, height] = object.getBounds(&object);
    const Rectangle pixels = pixelRectangle({x * scaleX, y * scaleY, width * scaleX, height * scaleY});
    const auto bitmap = createBitmap(pixels.width, pixels.height);
    // Scales first and then shifts by whole scaled pixels, so the top-left of the rectangle lands
    // on pixel 0, 0. The offset returned below is that same corner.
    bitmap->draw(object, Matrix().scale(scaleX, scaleY).translate(-pixels.x, -pixels.y));
    return {bitmap, pixels.topLeft()};
}

FramesData getFramesData(MovieClip& clip, double scaleX, double scaleY) {
    FramesData data;
    for (int frame = 1; frame <= clip.totalFrames(); ++frame) {
        clip.gotoAndStop(frame);
        const auto [bitmap, offset] = getBitmapData(clip, scaleX, scaleY);
        // An empty frame adds a null bitmap and a zero offset, so both lists stay in step with the
        // frame numbers.
        data.frames.push_back(bitmap);
        data.offsets.push_back(offset);
    }
    return data;
}

std::shared_ptr<BitmapData> resizeBitmapData(const BitmapData& bitmap, int width, int height) {
    return cut(bitmap, 0, 0, width, height);
}

std::vector<std::shared_ptr<BitmapData>> createSpritesFromSpriteSheet(const BitmapData& sheet, int rows,
                                                                      int columns, int spriteWidth,
                                                                      int spriteHeight) {
    // Also keeps the divisions below from dividing by 0.
    if (rows <= 0 || columns <= 0)
        return {};
    // Whole-number division drops the remainder: a sheet 100 wide with 3 columns gives sprites 33
    // wide and leaves out the last pixel column.
    const int width = spriteWidth > 0 ? spriteWidth : sheet.width() / columns;
    const int height = spriteHeight > 0 ? spriteHeight : sheet.height() / rows;

    std::vector<std::shared_ptr<BitmapData>> sprites;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            sprites.push_back(cut(sheet, column * width, row * height, width, height));
    }
    return sprites;
}

} // namespace kiv::GraphicsUtility
