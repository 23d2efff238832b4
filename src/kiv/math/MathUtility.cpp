#include "kiv/math/MathUtility.h"

#include "platform/system/Environment.h"

#include <charconv>

namespace kiv::MathUtility {

int toInt(const Value& value) {
    return value.as<int>();
}

unsigned toUInt(const Value& value) {
    return value.as<unsigned>();
}

double toFloat(const Value& value) {
    return value.as<double>();
}

int parseHex(std::string_view text) {
    if (text.starts_with("0x"))
        text.remove_prefix(2);

    std::uint32_t bits = 0;
    for (const char& character : text) {
        std::uint32_t digit = 0;
        if (std::from_chars(&character, &character + 1, digit, 16).ec != std::errc())
            break;
        bits = bits << 4 | digit;
    }
    return static_cast<int>(bits);
}

int random(int min, int max) {
    const double count = static_cast<double>(max) - min + 1;
    return toInt32(min + std::floor(randomReal() * count));
}

double randomFloat(double min, double max) {
    return min + randomReal() * (max - min);
}

std::vector<double> solveQuadratic(double a, double b, double c) {
    const double discriminant = b * b - 4 * a * c;
    if (a == 0 || discriminant < 0)
        return {};
    const double root = std::sqrt(discriminant);
    const double factor = 1 / (2 * a);
    return {(-b - root) * factor, (-b + root) * factor};
}

std::string formatFloat(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    // From 2^52 on a double has no fraction left to round.
    if (decimals >= 0 && std::abs(value * factor) < 0x1p52)
        value = roundHalfUp(value * factor) / factor;
    return numberText(value);
}

} // namespace kiv::MathUtility
