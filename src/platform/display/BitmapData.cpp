/*
 * Keeps an image as rows of premultiplied pixels and converts colours on the way in and out.
 * Single pixels are written as one-pixel fills, and every write here first takes its span from
 * `editPixels`, which marks the bitmap changed. Drawing of display objects is handed to a
 * `BitmapPainter`, while PNG files and painting onto a canvas go through cairo surfaces.
 */
#include "platform/display/BitmapData.h"

#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/display/BitmapPainter.h"
#include "platform/display/Pixel.h"

#include <fmt/core.h>

namespace platform {

namespace {

constexpr std::uint32_t OPAQUE = 0xFF000000;

// Position and size are floored separately, not the far edges: x 1.6 with width 2.6 becomes x 1
// with width 2.
Rectangle wholePixels(const Rectangle& area) {
    return {std::floor(area.x), std::floor(area.y), std::floor(area.width), std::floor(area.height)};
}

} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : _width(width), _height(height), _transparent(transparent) {
    // Has to come before the allocation, where a negative side would turn into a huge unsigned
    // count.
    if (std::min(width, height) < 1 || std::max(width, height) > MAX_SIDE)
        throw Error(fmt::format("Invalid bitmap size: {} x {}", width, height));
    _pixels.assign(static_cast<std::size_t>(width) * height, stored(fillColor));
}

std::shared_ptr<BitmapData> BitmapData::loadPng(const std::filesystem::path& path) {
    const CairoSurface image(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    // Cairo reports a failed read through the status of the surface it returns, not through a null
    // pointer.
    if (const auto status = cairo_surface_status(image.get()))
        throw Error(fmt::format("Cannot read {}: {}", path.string(), cairo_status_to_string(status)));
    auto bitmap = std::make_shared<BitmapData>(cairo_image_surface_get_width(image.get()),
                                               cairo_image_surface_get_height(image.get()));
    const Canvas canvas(*bitmap);
    cairo_set_source_surface(canvas.cairo(), image.get(), 0, 0);
    cairo_paint(canvas.cairo());
    return bitmap;
}

void BitmapData::savePng(const std::filesystem::path& path) const {
    if (const auto status = cairo_surface_write_to_png(surfaceOf(*this).get(), path.c_str()))
        throw Error(fmt::format("Cannot write {}: {}", path.string(), cairo_status_to_string(status)));
}

// The change is marked when the span is handed out, not when it is written to, so take a new span
// for each edit. `dispose` leaves older spans dangling.
std::span<std::uint32_t> BitmapData::editPixels() {
    markChanged();
    return _pixels;
}

// 0x80FF0000 is stored as 0x80800000 in a transparent bitmap and as 0xFFFF0000 in an opaque one,
// which ignores the given alpha.
std::uint32_t BitmapData::stored(std::uint32_t color) const {
    return _transparent ? premultiplied(color) : color | OPAQUE;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    const bool inside = x >= 0 && x < _width && y >= 0 && y < _height;
    // Colours of low alpha lose precision when premultiplied, so the result can differ from what
    // was set.
    return inside ? unpremultiplied(_pixels[y * _width + x]) : 0;
}

void BitmapData::setPixel32(int x, int y, std::uint32_t color) {
    fillRect({static_cast<double>(x), static_cast<double>(y), 1, 1}, color);
}

void BitmapData::fillRect(const Rectangle& area, std::uint32_t color) {
    const Rectangle inside = wholePixels(area).intersection(rect());
    const auto pixels = editPixels();
    for (int y = toInt32(inside.top()); y < inside.bottom(); ++y)
        std::ranges::fill(pixels.subspan(y * _width + toInt32(inside.x), toInt32(inside.width)),
                          stored(color));
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceArea, Point destination) {
    // Source and target rows may overlap, so a bitmap copied onto itself is read from a temporary
    // copy.
    if (&source == this) {
        copyPixels(BitmapData(source), sourceArea, destination);
        return;
    }
    const Rectangle from = wholePixels(sourceArea);
    const Point shift = Point{std::floor(destination.x), std::floor(destination.y)} - from.topLeft();
    // Clipped to the source first, then moved and clipped to the target, so that each pixel keeps
    // its partner. An area from x -2, 5 wide, copied to 0 has a shift of 2 and fills columns 2 to
    // 4 from source columns 0 to 2, if both bitmaps are wide enough.
    const Rectangle to = from.intersection(source.rect()).translated(shift).intersection(rect());
    const int width = toInt32(to.width);
    const auto pixels = editPixels();
    for (int y = toInt32(to.top()); y < to.bottom(); ++y) {
        const auto row =
            source.pixels().subspan(toInt32(y - shift.y) * source._width + toInt32(to.x - shift.x), width);
        const auto target = pixels.begin() + y * _width + toInt32(to.x);
        // Both sides hold premultiplied pixels, so a plain copy will do. An opaque target needs
        // the full colour back before its alpha is forced: 0x80800000 becomes 0xFFFF0000.
        if (_transparent)
            std::ranges::copy(row, target);
        else
            std::ranges::transform(row, target,
                                   [](std::uint32_t pixel) { return unpremultiplied(pixel) | OPAQUE; });
    }
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix,
                      const ColorTransform& colorTransform) {
    if (!_pixels.empty())
        BitmapPainter(*this).draw(source, matrix, colorTransform);
}

void BitmapData::drawOnce(const DisplayObject& source, const Matrix& matrix) {
    if (!_pixels.empty())
        BitmapPainter(*this, false).draw(source, matrix, {});
}

std::vector<std::shared_ptr<const BitmapData>> BitmapData::prepareDraw(const DisplayObject& source,
                                                                       const Matrix& matrix) {
    return BitmapPainter::prepare(source, matrix);
}

void BitmapData::dispose() {
    // Assigning a new vector gives the memory back, which `clear` would not.
    _pixels = std::vector<std::uint32_t>();
    _width = _height = 0;
    markChanged();
}

void BitmapData::paint(Canvas& canvas) const {
    cairo_t* cairo = canvas.cairo();
    cairo_set_source_surface(cairo, surfaceOf(*this).get(), 0, 0);
    // Must follow the call that sets the source, as it changes that pattern. Repeating the edge
    // pixels keeps smoothing from mixing in transparency at the border.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_rectangle(cairo, 0, 0, _width, _height);
    cairo_fill(cairo);
}

} // namespace platform
