#pragma once

#include "kiv/Prelude.h"

/// Operations on points, angles, matrices and rectangles.
/// y grows downward, so a positive angle, in radians, turns clockwise on the screen.
namespace kiv::Geometry {

inline constexpr double EPSILON = 0.000001;
inline constexpr double FULL_CIRCLE_ANGLE = 2 * PI;
inline constexpr double DEGREES_PER_RADIAN = 180 / PI;
inline constexpr double RADIANS_PER_DEGREE = PI / 180;
inline constexpr Point ZERO_ZERO;

constexpr double scalarDotProduct(double ax, double ay, double bx, double by) {
    return ax * bx + ay * by;
}

constexpr double dotProduct(Point a, Point b) {
    return scalarDotProduct(a.x, a.y, b.x, b.y);
}

constexpr double scalarCrossProduct(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

/// Positive when `b` lies clockwise from `a`, within a half turn.
constexpr double crossProduct(Point a, Point b) {
    return scalarCrossProduct(a.x, a.y, b.x, b.y);
}

constexpr double scalarDistanceSquared(double dx, double dy) {
    return dx * dx + dy * dy;
}

inline double scalarDistance(double dx, double dy) {
    return std::sqrt(scalarDistanceSquared(dx, dy));
}

constexpr double lengthSquared(Point point) {
    return scalarDistanceSquared(point.x, point.y);
}

constexpr double distanceSquared(Point a, Point b) {
    return lengthSquared(b - a);
}

inline double distance(Point a, Point b) {
    return (b - a).length();
}

/// The foot of the perpendicular on the infinite line through `a` and `b`: it may lie beyond either.
/// Two equal points count as a vertical line.
Point nearestSegmentPoint(Point a, Point b, Point point);
/// Where a point of the line lies between `a` (0) and `b` (1); NaN when those coincide and it is elsewhere.
double distanceRatio(Point a, Point b, Point point);
/// When a moving point comes nearest to `target`: negative in the past, NaN when it stands still.
double timeToPassPoint(Point start, Point velocity, Point target);

/// The same direction, from 0 up to a full turn.
double normalizeAngle(double angle);
/// The signed shortest turn, from -π to π.
double theta(double from, double to);
/// The size of the shortest turn, from 0 to π.
double delta(double from, double to);
/// Whether `angle` lies on the clockwise arc from `start` to `end`, ends included.
bool angleBetween(double start, double end, double angle);

constexpr void copyMatrix(const Matrix& source, Matrix& target) {
    target = source;
}

constexpr bool isTranslationMatrix(const Matrix& matrix) {
    return matrix.a == 1 && matrix.b == 0 && matrix.c == 0 && matrix.d == 1;
}

constexpr bool isIdentityMatrix(const Matrix& matrix) {
    return matrix == Matrix{};
}

constexpr Point transformPoint(Point point, const Matrix& matrix) {
    return matrix.transformPoint(point);
}

/// The point that `matrix` maps to `point`. An unrotated matrix gives 0 along an axis that it flattens.
Point untransformPoint(Point point, const Matrix& matrix);
Point rotatePoint(Point point, double angle, Point pivot = {});

/// The box around the corners, each mapped as `transformPoint` maps it.
Rectangle transformBounds(const Rectangle& bounds, const Matrix& matrix);
Rectangle rotateBounds(const Rectangle& bounds, double angle, Point pivot = {});

/// Grows `target` in place.
void unionRectangleWithPoint(Rectangle& target, Point point);
/// Grows `target` in place. Unlike in `Rectangle::united`, a rectangle without area counts.
void unionRectangleWithRectangle(Rectangle& target, const Rectangle& other);

} // namespace kiv::Geometry
