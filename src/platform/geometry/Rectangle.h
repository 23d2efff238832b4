#pragma once

#include "platform/geometry/Point.h"

#include <algorithm>

namespace platform {

/// An axis-aligned box. Moving one edge leaves the opposite one where it is.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static constexpr Rectangle fromEdges(double left, double top, double right, double bottom) {
        return {left, top, right - left, bottom - top};
    }

    constexpr double left() const { return x; }
    constexpr double top() const { return y; }
    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr Point topLeft() const { return {x, y}; }
    constexpr Point size() const { return {width, height}; }
    constexpr Point center() const { return {x + width / 2, y + height / 2}; }

    constexpr void setLeft(double left) {
        width += x - left;
        x = left;
    }
    constexpr void setTop(double top) {
        height += y - top;
        y = top;
    }
    constexpr void setRight(double right) { width = right - x; }
    constexpr void setBottom(double bottom) { height = bottom - y; }

    constexpr bool isEmpty() const { return !(width > 0 && height > 0); }

    /// The left and top edges are inside, the right and bottom edges outside.
    constexpr bool contains(Point point) const {
        return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
    }

    /// The overlap; all zero when it has no area.
    constexpr Rectangle intersection(const Rectangle& other) const {
        const Rectangle overlap =
            fromEdges(std::max(x, other.x), std::max(y, other.y), std::min(right(), other.right()),
                      std::min(bottom(), other.bottom()));
        return overlap.isEmpty() ? Rectangle{} : overlap;
    }
    constexpr bool intersects(const Rectangle& other) const { return !intersection(other).isEmpty(); }

    /// The box around both. An empty rectangle does not count.
    constexpr Rectangle united(const Rectangle& other) const {
        if (isEmpty() || other.isEmpty())
            return isEmpty() ? other : *this;
        return fromEdges(std::min(x, other.x), std::min(y, other.y), std::max(right(), other.right()),
                         std::max(bottom(), other.bottom()));
    }

    constexpr Rectangle translated(Point offset) const { return {x + offset.x, y + offset.y, width, height}; }

    /// Grown on every side.
    constexpr Rectangle inflated(double dx, double dy) const {
        return {x - dx, y - dy, width + 2 * dx, height + 2 * dy};
    }

    bool operator==(const Rectangle&) const = default;
};

} // namespace platform
