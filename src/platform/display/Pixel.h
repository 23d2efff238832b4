/*
 * Converts colours to and from premultiplied alpha in whole numbers, rounding each channel to the
 * nearest.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

/// Conversions between 0xAARRGGBB colours and pixels, whose alpha is premultiplied.
inline std::uint32_t premultiplied(std::uint32_t color) {
    const std::uint32_t alpha = color >> 24;
    const auto channel = [&](int shift) { return ((color >> shift & 0xFF) * alpha + 127) / 255 << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

inline std::uint32_t unpremultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    const auto channel = [&](int shift) {
        // The cap holds back a channel that exceeds its alpha.
        return std::min(((pixel >> shift & 0xFF) * 255 + alpha / 2) / alpha, 255U) << shift;
    };
    // `channel` divides by alpha, so it must not run when that is 0.
    return alpha == 0 ? 0 : alpha << 24 | channel(16) | channel(8) | channel(0);
}

} // namespace platform
