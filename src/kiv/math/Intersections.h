#pragma once

#include "kiv/math/Polygon.h"

/// Overlap tests and crossing points of circles, segments, lines, rectangles and polygons.
/// Touching counts, except that parallel segments never meet, not even where they overlap.
namespace kiv::Intersections {

std::optional<Point> segmentsIntersection(Point a1, Point a2, Point b1, Point b2);
bool segmentsIntersect(Point a1, Point a2, Point b1, Point b2);
/// Of the infinite lines through the two pairs of points.
std::optional<Point> linesIntersection(Point a1, Point a2, Point b1, Point b2);

bool circleIntersectsSegment(Point center, double radius, Point a, Point b);
/// Where the segment crosses the circle's outline, in order from `a`. A tangent gives its point twice.
std::vector<Point> circleSegmentIntersections(Point center, double radius, Point a, Point b);
bool circleIntersectsPolygon(Point center, double radius, Polygon::Points polygon);

/// A segment that runs along part of the right or the bottom edge is outside.
bool rectangleIntersectsSegment(const Rectangle& rectangle, Point a, Point b);

bool polygonIntersectsRectangle(Polygon::Points polygon, const Rectangle& rectangle, Point polygonOffset = {},
                                Point rectangleOffset = {});
bool polygonsIntersect(Polygon::Points polygonA, Polygon::Points polygonB, Point offsetA = {},
                       Point offsetB = {});
/// Whether the segment touches the outline or starts inside it.
bool polygonIntersectsSegment(Point a, Point b, Polygon::Points polygon);
/// In the order of the edges. A crossing that repeats the one before it is left out.
std::vector<Point> polygonSegmentIntersections(Point a, Point b, Polygon::Points polygon);

} // namespace kiv::Intersections
