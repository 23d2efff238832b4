/*
 * Value arithmetic on a pair of doubles; the compound operators assign the result of the plain
 * ones, so a change to a plain one reaches both.
 */
#pragma once

#include <cmath>

namespace platform {

/// A position or a direction. y grows downward.
struct Point {
    double x = 0;
    double y = 0;

    double length() const { return std::sqrt(x * x + y * y); }

    /// The same direction at another length; the zero point stays zero.
    Point normalized(double newLength = 1) const {
        // (3, 4) has length 5, so a new length of 10 doubles it to (6, 8). The test below keeps a
        // zero length from dividing, and a NaN length fails it as well.
        const double oldLength = length();
        return oldLength > 0 ? *this * (newLength / oldLength) : *this;
    }

    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator*(double factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(double divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }
    constexpr Point& operator*=(double factor) { return *this = *this * factor; }
    bool operator==(const Point&) const = default;
};

} // namespace platform
