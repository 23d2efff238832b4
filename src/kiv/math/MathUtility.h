#pragma once

#include "kiv/Prelude.h"

#include <limits>

/// Numeric limits, small numeric operations and random numbers from the application's one source.
namespace kiv::MathUtility {

inline constexpr double FLOAT_MAX_VALUE = std::numeric_limits<double>::max();
/// The smallest positive double, a subnormal.
inline constexpr double FLOAT_MIN_VALUE = std::numeric_limits<double>::denorm_min();
inline constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();
inline constexpr int INT_MIN_VALUE = std::numeric_limits<int>::min();
inline constexpr double LOG_2 = std::numbers::ln2;

constexpr bool isEven(int number) {
    return (number & 1) == 0;
}

/// The ends are included and may come in either order.
constexpr bool between(double value, double a, double b) {
    return (a <= value && value <= b) || (b <= value && value <= a);
}

/// Whether an `int` holds the value exactly.
inline bool isInteger(double value) {
    return toInt32(value) == value;
}

/// These three fail for a value that is no number. The integer forms drop the fraction and wrap.
int toInt(const Value& value);
unsigned toUInt(const Value& value);
double toFloat(const Value& value);

/// -1, 0 or 1; NaN gives 0.
constexpr int sign(double value) {
    return (value > 0) - (value < 0);
}

constexpr int minInt(int a, int b) {
    return a < b ? a : b;
}

constexpr int maxInt(int a, int b) {
    return a > b ? a : b;
}

/// Reads digits up to the first other character, after an optional "0x", and keeps the low 32 bits.
int parseHex(std::string_view text);

/// Unlike `std::clamp` this takes reversed bounds, where the lower is tested first. NaN passes through.
constexpr double clamp(double value, double min, double max) {
    return value < min ? min : value > max ? max : value;
}

/// `t` may lie outside 0 to 1.
constexpr double lerp(double from, double to, double t) {
    return from + t * (to - from);
}

/// Both ends can occur.
int random(int min, int max);
/// `min` can occur, `max` cannot.
double randomFloat(double min, double max);

/// Shuffles in place; every order is equally likely.
template <class T>
void randomize(std::vector<T>& array) {
    for (int last = static_cast<int>(array.size()) - 1; last > 0; --last)
        std::iter_swap(array.begin() + last, array.begin() + random(0, last));
}

/// The two real roots of a·t² + b·t + c, the smaller first when a > 0; none when a is 0.
std::vector<double> solveQuadratic(double a, double b, double c);

/// The shortest text of the value, first rounded (halves upward) unless `decimals` is negative.
std::string formatFloat(double value, int decimals = -1);

} // namespace kiv::MathUtility
