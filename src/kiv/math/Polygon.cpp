#include "kiv/math/Polygon.h"

#include "kiv/math/MathUtility.h"

namespace kiv::Polygon {
namespace {

/// The foot of the perpendicular where it falls on the edge, else the edge's start.
Point footOrStart(Point a, Point b, Point point) {
    if (a == b)
        return a;
    const Point foot = Geometry::nearestSegmentPoint(a, b, point);
    const double ratio = a.x != b.x ? (b.x - foot.x) / (b.x - a.x) : (b.y - foot.y) / (b.y - a.y);
    return MathUtility::between(ratio, 0, 1) ? foot : a;
}

} // namespace

double area(Points points) {
    double sum = 0;
    for (std::size_t index = 0; index < points.size(); ++index)
        sum += Geometry::crossProduct(points[index], vertexAt(points, index + 1));
    return sum / 2;
}

bool isConvexArray(Points points) {
    int firstTurn = 0;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const Point corner = vertexAt(points, index + 1);
        const int turn = MathUtility::sign(
            Geometry::crossProduct(corner - points[index], vertexAt(points, index + 2) - corner));
        if (turn * firstTurn < 0)
            return false;
        if (firstTurn == 0)
            firstTurn = turn;
    }
    return points.size() >= 3;
}

std::optional<Rectangle> bounds(Points points, const Matrix& matrix) {
    return iterableBounds(points, matrix);
}

const Point* nearestVertex(Point point, Points vertices) {
    const auto nearest = std::ranges::min_element(
        vertices, {}, [point](Point vertex) { return Geometry::distanceSquared(point, vertex); });
    return nearest == vertices.end() ? nullptr : &*nearest;
}

Point nearestEdgePoint(Point point, Points vertices, bool closed) {
    Point nearest;
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        const Point start = vertices[index];
        const bool hasEdge = closed || index + 1 < vertices.size();
        const Point candidate = hasEdge ? footOrStart(start, vertexAt(vertices, index + 1), point) : start;
        if (index == 0 ||
            Geometry::distanceSquared(point, candidate) < Geometry::distanceSquared(point, nearest))
            nearest = candidate;
    }
    return nearest;
}

bool pointIsInside(Point point, Points vertices) {
    // Counts the edges that a ray going straight down crosses.
    bool inside = false;
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        const Point a = vertices[index];
        const Point b = vertexAt(vertices, index + 1);
        if (a.x == point.x) {
            if (b.x == point.x && MathUtility::between(point.y, a.y, b.y))
                return true;
        } else if (MathUtility::between(point.x, a.x, b.x)) {
            const bool isBelow = a.y + (point.x - a.x) * (b.y - a.y) / (b.x - a.x) > point.y;
            const bool turnsBack = b.x == point.x && MathUtility::sign(a.x - point.x) ==
                                                         nextPointSide(vertices, index + 1, point.x);
            if (isBelow && !turnsBack)
                inside = !inside;
        }
    }
    return inside;
}

int nextPointSide(Points vertices, std::size_t start, double x) {
    for (std::size_t step = 0; step < vertices.size(); ++step) {
        if (const int side = MathUtility::sign(vertexAt(vertices, start + step).x - x))
            return side;
    }
    return 0;
}

} // namespace kiv::Polygon
