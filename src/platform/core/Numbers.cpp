#include "platform/core/Numbers.h"

#include <charconv>

namespace platform {

std::string numberText(double number) {
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number < 0 ? "-Infinity" : "Infinity";
    if (number == 0)
        return "0";

    const bool isEveryday = std::abs(number) >= 1e-6 && std::abs(number) < 1e21;
    const auto format = isEveryday ? std::chars_format::fixed : std::chars_format::scientific;
    char text[40];
    return {text, std::to_chars(std::begin(text), std::end(text), number, format).ptr};
}

} // namespace platform
