#include "kiv/math/Intersections.h"

#include "kiv/math/MathUtility.h"

namespace kiv::Intersections {
namespace {

using MathUtility::between;

template <class Test>
bool anyEdge(Polygon::Points polygon, Test test) {
    for (std::size_t index = 0; index < polygon.size(); ++index) {
        if (test(polygon[index], Polygon::vertexAt(polygon, index + 1)))
            return true;
    }
    return false;
}

bool rangesAreApart(double a1, double a2, double b1, double b2) {
    return std::max(a1, a2) < std::min(b1, b2) || std::max(b1, b2) < std::min(a1, a2);
}

/// The point at `x` of the line through `a` and `b`, which is not vertical.
Point pointAtX(Point a, Point b, double x) {
    return a + (b - a) * ((x - a.x) / (b.x - a.x));
}

bool edgesCross(Polygon::Points polygon, Point a, Point b) {
    return anyEdge(polygon, [&](Point start, Point end) { return segmentsIntersect(a, b, start, end); });
}

} // namespace

std::optional<Point> linesIntersection(Point a1, Point a2, Point b1, Point b2) {
    const Point alongA = a2 - a1;
    const Point alongB = b2 - b1;
    if (alongA.x == 0 && alongB.x == 0)
        return std::nullopt;
    if (alongB.x == 0)
        return pointAtX(a1, a2, b1.x);
    if (alongA.x == 0)
        return pointAtX(b1, b2, a1.x);

    const double slopeA = alongA.y / alongA.x;
    const double slopeB = alongB.y / alongB.x;
    if (slopeA == slopeB)
        return std::nullopt;
    const double x = ((b1.y - slopeB * b1.x) - (a1.y - slopeA * a1.x)) / (slopeA - slopeB);
    return Point{x, a1.y + alongA.y * (x - a1.x) / alongA.x};
}

std::optional<Point> segmentsIntersection(Point a1, Point a2, Point b1, Point b2) {
    if (rangesAreApart(a1.x, a2.x, b1.x, b2.x) || rangesAreApart(a1.y, a2.y, b1.y, b2.y))
        return std::nullopt;
    const auto crossing = linesIntersection(a1, a2, b1, b2);
    if (!crossing)
        return std::nullopt;

    // The ranges overlap, so a vertical segment already stands within the other's span of x.
    if (b1.x == b2.x)
        return between(crossing->y, b1.y, b2.y) ? crossing : std::nullopt;
    if (a1.x == a2.x)
        return between(crossing->y, a1.y, a2.y) ? crossing : std::nullopt;
    return between(crossing->x, a1.x, a2.x) && between(crossing->x, b1.x, b2.x) ? crossing : std::nullopt;
}

bool segmentsIntersect(Point a1, Point a2, Point b1, Point b2) {
    return segmentsIntersection(a1, a2, b1, b2).has_value();
}

bool circleIntersectsSegment(Point center, double radius, Point a, Point b) {
    const auto reaches = [&](Point point) {
        return Geometry::distanceSquared(center, point) <= radius * radius;
    };
    const Point foot = Geometry::nearestSegmentPoint(a, b, center);
    return (between(foot.x, a.x, b.x) && between(foot.y, a.y, b.y) && reaches(foot)) || reaches(a) ||
           reaches(b);
}

std::vector<Point> circleSegmentIntersections(Point center, double radius, Point a, Point b) {
    const Point along = b - a;
    const Point fromCenter = a - center;
    std::vector<Point> crossings;
    for (const double ratio : MathUtility::solveQuadratic(
             Geometry::lengthSquared(along), 2 * Geometry::dotProduct(along, fromCenter),
             Geometry::lengthSquared(fromCenter) - radius * radius)) {
        if (between(ratio, 0, 1))
            crossings.push_back(a + along * ratio);
    }
    return crossings;
}

bool circleIntersectsPolygon(Point center, double radius, Polygon::Points polygon) {
    return Polygon::pointIsInside(center, polygon) ||
           anyEdge(polygon, [&](Point a, Point b) { return circleIntersectsSegment(center, radius, a, b); });
}

bool rectangleIntersectsSegment(const Rectangle& rectangle, Point a, Point b) {
    const bool bothLeft = a.x < rectangle.left() && b.x < rectangle.left();
    const bool bothRight = a.x > rectangle.right() && b.x > rectangle.right();
    const bool bothAbove = a.y < rectangle.top() && b.y < rectangle.top();
    const bool bothBelow = a.y > rectangle.bottom() && b.y > rectangle.bottom();
    if (bothLeft || bothRight || bothAbove || bothBelow)
        return false;

    const Point corners[] = {rectangle.topLeft(),
                             {rectangle.right(), rectangle.top()},
                             {rectangle.right(), rectangle.bottom()},
                             {rectangle.left(), rectangle.bottom()}};
    return rectangle.contains(a) || rectangle.contains(b) || edgesCross(corners, a, b);
}

bool polygonIntersectsRectangle(Polygon::Points polygon, const Rectangle& rectangle, Point polygonOffset,
                                Point rectangleOffset) {
    const Point offset = polygonOffset - rectangleOffset;
    return Polygon::pointIsInside(rectangle.topLeft() - offset, polygon) ||
           anyEdge(polygon, [&](Point a, Point b) {
               return rectangleIntersectsSegment(rectangle, a + offset, b + offset);
           });
}

bool polygonsIntersect(Polygon::Points polygonA, Polygon::Points polygonB, Point offsetA, Point offsetB) {
    if (polygonA.empty() || polygonB.empty())
        return false;
    const Point offset = offsetA - offsetB;
    return Polygon::pointIsInside(polygonA.front() + offset, polygonB) ||
           Polygon::pointIsInside(polygonB.front() - offset, polygonA) ||
           anyEdge(polygonA, [&](Point a, Point b) { return edgesCross(polygonB, a + offset, b + offset); });
}

bool polygonIntersectsSegment(Point a, Point b, Polygon::Points polygon) {
    return edgesCross(polygon, a, b) || Polygon::pointIsInside(a, polygon);
}

std::vector<Point> polygonSegmentIntersections(Point a, Point b, Polygon::Points polygon) {
    std::vector<Point> crossings;
    for (std::size_t index = 0; index < polygon.size(); ++index) {
        const auto crossing =
            segmentsIntersection(a, b, polygon[index], Polygon::vertexAt(polygon, index + 1));
        if (crossing && (crossings.empty() || crossings.back() != *crossing))
            crossings.push_back(*crossing);
    }
    return crossings;
}

} // namespace kiv::Intersections
