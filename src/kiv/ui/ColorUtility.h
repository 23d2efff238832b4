#pragma once

#include "kiv/Prelude.h"

/// Arithmetic on 0xRRGGBB colours and on colour transforms.
namespace kiv::ColorUtility {

inline constexpr double NORMALIZED_COLOR_SCALE = 1.0 / 255;

/// Bits above the 24th are not masked off.
constexpr std::uint32_t red(std::uint32_t color) {
    return color >> 16;
}

constexpr std::uint32_t green(std::uint32_t color) {
    return (color >> 8) & 0xFF;
}

constexpr std::uint32_t blue(std::uint32_t color) {
    return color & 0xFF;
}

/// These three run from 0 to 1.
constexpr double normalizedRed(std::uint32_t color) {
    return red(color) * NORMALIZED_COLOR_SCALE;
}

constexpr double normalizedGreen(std::uint32_t color) {
    return green(color) * NORMALIZED_COLOR_SCALE;
}

constexpr double normalizedBlue(std::uint32_t color) {
    return blue(color) * NORMALIZED_COLOR_SCALE;
}

/// Blends channel by channel, with `t` held within 0 and 1.
std::uint32_t lerpColor(std::uint32_t from, std::uint32_t to, double t);
/// `t` may lie outside 0 to 1.
ColorTransform lerpColorTransform(const ColorTransform& from, const ColorTransform& to, double t);

inline bool isNeutralColorTransform(const ColorTransform& transform) {
    return transform.isNeutral();
}

constexpr void setNeutralColorTransform(ColorTransform& transform) {
    transform = {};
}

constexpr std::optional<ColorTransform> cloneColorTransform(const std::optional<ColorTransform>& transform) {
    return transform;
}

} // namespace kiv::ColorUtility
