#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace platform {

inline constexpr double PI = std::numbers::pi;

/// The nearest whole number. Halves go upward, so -0.5 gives 0.
inline double roundHalfUp(double number) {
    return std::floor(number + 0.5);
}

/// Drops the fraction and wraps to 32 bits; NaN and the infinities give 0.
inline std::uint32_t toUint32(double number) {
    constexpr double range = 4294967296.0;
    if (!(std::abs(number) < range))
        number = std::isfinite(number) ? std::fmod(number, range) : 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(number));
}

/// The signed reading of `toUint32`: the one safe way from a double to an int.
inline int toInt32(double number) {
    return static_cast<std::int32_t>(toUint32(number));
}

/// The shortest text that reads back as the same number; whole numbers have no fraction.
std::string numberText(double number);

} // namespace platform
