#include "kiv/math/Geometry.h"

#include <limits>

namespace kiv::Geometry {
namespace {

constexpr double UNDEFINED = std::numeric_limits<double>::quiet_NaN();

Matrix rotationAbout(Point pivot, double angle) {
    return Matrix().translate(-pivot.x, -pivot.y).rotate(angle).translate(pivot.x, pivot.y);
}

} // namespace

Point nearestSegmentPoint(Point a, Point b, Point point) {
    const Point direction = b - a;
    if (std::abs(direction.x) < EPSILON)
        return {a.x, point.y};
    if (std::abs(direction.y) < EPSILON)
        return {point.x, a.y};

    const double slope = direction.y / direction.x;
    const double x = (-a.y + slope * a.x + point.y + point.x / slope) / (slope + 1 / slope);
    return {x, slope * x + a.y - slope * a.x};
}

double distanceRatio(Point a, Point b, Point point) {
    if (a == b)
        return point == a ? 0 : UNDEFINED;
    return std::abs(a.x - b.x) < EPSILON ? (point.y - a.y) / (b.y - a.y) : (point.x - a.x) / (b.x - a.x);
}

double timeToPassPoint(Point start, Point velocity, Point target) {
    return velocity == ZERO_ZERO ? UNDEFINED : dotProduct(velocity, target - start) / lengthSquared(velocity);
}

double normalizeAngle(double angle) {
    const double remainder = std::fmod(angle, FULL_CIRCLE_ANGLE);
    return remainder < 0 ? remainder + FULL_CIRCLE_ANGLE : remainder;
}

double theta(double from, double to) {
    const double turn = std::fmod(to - from, FULL_CIRCLE_ANGLE);
    if (turn > PI)
        return turn - FULL_CIRCLE_ANGLE;
    return turn < -PI ? turn + FULL_CIRCLE_ANGLE : turn;
}

double delta(double from, double to) {
    const double turn = normalizeAngle(to - from);
    return turn > PI ? FULL_CIRCLE_ANGLE - turn : turn;
}

bool angleBetween(double start, double end, double angle) {
    const auto fromStart = [start = normalizeAngle(start)](double direction) {
        direction = normalizeAngle(direction);
        return direction < start ? direction + FULL_CIRCLE_ANGLE : direction;
    };
    return fromStart(angle) <= fromStart(end);
}

Point untransformPoint(Point point, const Matrix& matrix) {
    const auto [a, b, c, d, tx, ty] = matrix;
    if (!(std::abs(c) > EPSILON || std::abs(b) > EPSILON))
        return {a == 0 ? 0 : (point.x - tx) / a, d == 0 ? 0 : (point.y - ty) / d};

    // Dividing by the larger of the two skew terms loses the least precision.
    if (std::abs(c) > std::abs(b)) {
        const double x = (c * point.y + d * tx - d * point.x - c * ty) / (b * c - a * d);
        return {x, (point.x - a * x - tx) / c};
    }
    const double y = (a * point.y + b * tx - b * point.x - a * ty) / (a * d - b * c);
    return {(point.y - d * y - ty) / b, y};
}

Point rotatePoint(Point point, double angle, Point pivot) {
    return rotationAbout(pivot, angle).transformPoint(point);
}

Rectangle transformBounds(const Rectangle& bounds, const Matrix& matrix) {
    // Each corner goes through the point mapping on its own, so the box agrees with mapped points.
    const Point corners[] = {
        {bounds.right(), bounds.top()}, {bounds.right(), bounds.bottom()}, {bounds.left(), bounds.bottom()}};
    const Point first = transformPoint(bounds.topLeft(), matrix);
    Rectangle box{first.x, first.y};
    for (const Point corner : corners)
        unionRectangleWithPoint(box, transformPoint(corner, matrix));
    return box;
}

Rectangle rotateBounds(const Rectangle& bounds, double angle, Point pivot) {
    return transformBounds(bounds, rotationAbout(pivot, angle));
}

void unionRectangleWithPoint(Rectangle& target, Point point) {
    unionRectangleWithRectangle(target, {point.x, point.y});
}

void unionRectangleWithRectangle(Rectangle& target, const Rectangle& other) {
    if (other.left() < target.left())
        target.setLeft(other.left());
    if (other.right() > target.right())
        target.setRight(other.right());
    if (other.top() < target.top())
        target.setTop(other.top());
    if (other.bottom() > target.bottom())
        target.setBottom(other.bottom());
}

} // namespace kiv::Geometry
