/*
 * Softens a bitmap or puts a halo behind it, in place and on premultiplied pixels. The blur
 * averages along each row and then along each column; the glow recolours a blurred picture and
 * blends the saved original over it.
 */
#include "platform/display/BitmapFilter.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Canvas.h"
#include "platform/display/Pixel.h"

#include <utility>

namespace platform {

namespace {

/// Averages each of `count` pixels, `step` apart, with its neighbours along that line.
void blurLine(std::span<std::uint32_t> pixels, int count, int step, int radius) {
    std::vector<std::uint32_t> line(count);
    // Cleared while copying, because the averages are OR-ed in one channel at a time.
    for (int index = 0; index < count; ++index)
        line[index] = std::exchange(pixels[index * step], 0);

    for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = [&](int index) {
            return index >= 0 && index < count ? line[index] >> shift & 0xFF : 0;
        };
        std::uint32_t sum = 0;
        // Starts early to fill the sliding sum: with radius 2, steps -2, -1 and 0 add pixels 0, 1
        // and 2.
        for (int index = -radius; index < count; ++index) {
            sum = sum + channel(index + radius) - channel(index - radius - 1);
            if (index >= 0)
                pixels[index * step] |= sum / (2 * radius + 1) << shift;
        }
    }
}

} // namespace

void BlurFilter::apply(BitmapData& pixels) const {
    if (radius <= 0)
        return;
    const auto all = pixels.editPixels();
    for (int y = 0; y < pixels.height(); ++y)
        blurLine(all.subspan(y * pixels.width()), pixels.width(), 1, radius);
    for (int x = 0; x < pixels.width(); ++x)
        blurLine(all.subspan(x), pixels.height(), pixels.width(), radius);
}

void GlowFilter::apply(BitmapData& pixels) const {
    const BitmapData original = pixels;
    BlurFilter(radius).apply(pixels);
    // Only the blurred alpha survives, as the halo's shape.
    for (std::uint32_t& pixel : pixels.editPixels())
        pixel = premultiplied((pixel & 0xFF000000) | (color & 0xFFFFFF));
    Canvas(pixels).blend(original, {});
}

} // namespace platform
