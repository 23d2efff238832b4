/*
 * Walks over the target's pixels and finds each one's place in the source through the inverse
 * mapping. The four source pixels around that place are averaged by distance, scaled by the
 * opacity and laid over the target. Positions advance in fixed-point steps and colours stay
 * premultiplied throughout, which the sums rely on to stay within 8 bits.
 */
#include "platform/display/Blending.h"

#include "platform/core/Numbers.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Canvas.h"
#include "platform/display/Raster.h"

namespace platform {

namespace {

/// The sampling follows pixman's, which paints for cairo: positions in 16.16 fixed point, and weights
/// of 7 bits between neighbours.
constexpr int FRACTION_BITS = 16;
constexpr std::int64_t ONE = std::int64_t{1} << FRACTION_BITS;
constexpr int WEIGHT_BITS = 7;

std::int64_t toFixed(double value) {
    return static_cast<std::int64_t>(std::floor(value * static_cast<double>(ONE) + 0.5));
}

/// x · y / 255, rounded, for each of the four channels.
std::uint32_t scaled(std::uint32_t pixel, std::uint32_t factor) {
    // Spreads the channels over four 16-bit lanes, so one multiplication scales them all. A lane
    // reaches at most 255 · 255 + 128 = 65153, so nothing carries into the next.
    std::uint64_t pairs = (pixel & 0xFF00FFU) | std::uint64_t{pixel & 0xFF00FF00U} << 24;
    pairs = pairs * factor + 0x0080'0080'0080'0080U;
    // Divides each lane by 255 without a division: 200 · 128 + 128 = 25728, plus its upper byte
    // 100 is 25828, whose upper byte is 100.
    pairs = (pairs + (pairs >> 8 & 0x00FF'00FF'00FF'00FFU)) >> 8 & 0x00FF'00FF'00FF'00FFU;
    return static_cast<std::uint32_t>((pairs & 0xFF00FF) | (pairs >> 24 & 0xFF00FF00));
}

std::uint32_t over(std::uint32_t source, std::uint32_t target) {
    return source + scaled(target, 255 - (source >> 24));
}

/// Weighs the four pixels around a point; `dx` and `dy` are 8-bit weights of the right and lower ones.
std::uint32_t interpolated(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                           std::uint32_t bottomRight, std::uint32_t dx, std::uint32_t dy) {
    // The four weights add up to 65536, so the shift by 16 below gives the mean. For `dx` 128 and
    // `dy` 64 they are 8192 for both, 24576 right, 8192 below and 24576 for neither.
    const std::uint32_t both = dx * dy;
    const std::uint32_t right = (dx << 8) - both;
    const std::uint32_t below = (dy << 8) - both;
    const std::uint32_t neither = 256 * 256 - (dy << 8) - (dx << 8) + both;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = [&](std::uint32_t pixel) { return pixel >> shift & 0xFF; };
        const std::uint32_t value = channel(topLeft) * neither + channel(topRight) * right +
                                    channel(bottomLeft) * below + channel(bottomRight) * both;
        result |= (value >> 16) << shift;
    }
    return result;
}

} // namespace

void blendBitmap(BitmapData& target, const BitmapData& source, const Matrix& placement, double alpha) {
    // Written as a negation so that a NaN opacity is turned away too.
    if (!(alpha > 0) || !Canvas::covers(placement) || source.width() == 0)
        return;
    const auto inverse = placement.inverted();
    // Cairo hands the opacity on in 16 bits, rounded, of which pixman takes the upper 8.
    const auto mask = static_cast<std::uint32_t>(std::min(alpha, 1.0) * 0xFFFF + 0.5) >> 8;
    // An opacity of 0.001 becomes 66 in 16 bits and 0 in 8, so it draws nothing.
    if (!inverse || mask == 0)
        return;
    const Rectangle area =
        enclosingPixels(placement.transformBounds(source.rect())).intersection(target.rect());
    if (area.isEmpty())
        return;

    const int width = source.width();
    const int height = source.height();
    const auto from = source.pixels();
    const auto pixelAt = [&](std::int64_t x, std::int64_t y) {
        return x >= 0 && x < width && y >= 0 && y < height ? from[y * width + x] : 0U;
    };
    // One target pixel to the right moves the source position by the inverse's `a` and `b`; at
    // double size, `a` is 0.5 and the step 32768.
    const std::int64_t stepU = toFixed(inverse->a);
    const std::int64_t stepV = toFixed(inverse->b);
    // Taken only after the early returns, so a blend that draws nothing does not mark the target
    // changed.
    const auto to = target.editPixels();
    for (int y = toInt32(area.top()); y < area.bottom(); ++y) {
        const int left = toInt32(area.left());
        // The centre of the first pixel, taken back to the source and then to its pixels' corners.
        const Point start = inverse->transformPoint({left + 0.5, y + 0.5});
        // Pixel centres lie at halves. Less half a pixel, the whole part names the left neighbour
        // and the fraction its distance: unscaled, 0.5 becomes 0, exactly pixel 0. Starting each
        // row afresh keeps step rounding from building up.
        std::int64_t u = toFixed(start.x) - ONE / 2;
        std::int64_t v = toFixed(start.y) - ONE / 2;
        std::uint32_t* out = &to[static_cast<std::size_t>(y) * target.width() + left];
        for (int x = left; x < area.right(); ++x, ++out, u += stepU, v += stepV) {
            const std::int64_t column = u >> FRACTION_BITS;
            const std::int64_t row = v >> FRACTION_BITS;
            // Column or row -1 still counts, since its right or lower neighbour is inside; this
            // fades the edges.
            if (column < -1 || column >= width || row < -1 || row >= height)
                continue;
            // Keeps the top 7 bits of the fraction, doubled: a half gives 64, then 128.
            const auto weightOf = [](std::int64_t position) {
                return static_cast<std::uint32_t>(position >> (FRACTION_BITS - WEIGHT_BITS) & 0x7F) << 1;
            };
            std::uint32_t pixel =
                interpolated(pixelAt(column, row), pixelAt(column + 1, row), pixelAt(column, row + 1),
                             pixelAt(column + 1, row + 1), weightOf(u), weightOf(v));
            if (mask != 255)
                pixel = scaled(pixel, mask);
            if (pixel != 0)
                *out = over(pixel, *out);
        }
    }
}

} // namespace platform
