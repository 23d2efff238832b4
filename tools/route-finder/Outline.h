#pragma once

#include "platform/geometry/Matrix.h"
#include "routes/Route.h"

#include <array>
#include <span>

namespace kiv {
class IPhysicsShape;
}

namespace routes {

/// A stretch along one axis. It is empty until it has taken in a number.
struct Span {
    void include(double number) {
        low = std::min(low, number);
        high = std::max(high, number);
    }
    bool isEmpty() const { return low > high; }
    /// 0 inside it.
    double distanceTo(double number) const { return std::max({low - number, number - high, 0.0}); }

    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
};

/// A convex polygon.
class Outline {
public:
    explicit Outline(const Rectangle& box);
    /// In its body's pixels. A circle becomes an octagon.
    explicit Outline(const kiv::IPhysicsShape& shape);

    Outline transformed(const Matrix& matrix) const;
    const Rectangle& bounds() const { return _bounds; }

    /// The x that it covers between two heights.
    Span widthWithin(Span heights) const { return slice(&Point::y, heights, &Point::x); }
    /// The y that it covers over a stretch of x.
    Span heightWithin(Span stretch) const { return slice(&Point::x, stretch, &Point::y); }

private:
    static constexpr std::size_t MOST_CORNERS = 8;

    void setCorners(std::span<const Point> corners);
    Span slice(double Point::*across, Span band, double Point::*along) const;

    std::array<Point, MOST_CORNERS> _corners;
    std::size_t _count = 0;
    Rectangle _bounds;
};

} // namespace routes
