#include "kiv/math/Intersections.h"
#include "kiv/math/MathUtility.h"
#include "kiv/math/VectorUtility.h"

#include <gtest/gtest.h>
#include <set>

namespace kiv {
namespace {

using Outline = std::vector<Point>;

const Outline SQUARE{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Outline NOTCHED{{0, 0}, {10, 10}, {20, 0}, {20, 20}, {0, 20}};
const Outline TRIANGLE{{5, 0}, {10, 10}, {0, 10}};

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(Geometry, TurnsTheShortestWayRound) {
    const std::pair<double, double> cases[] = {
        {1.5 * PI, -PI / 2}, {-1.5 * PI, PI / 2}, {PI, PI}, {-PI, -PI}, {4 * PI, 0}};
    for (const auto& [to, turn] : cases) {
        EXPECT_NEAR(Geometry::theta(0, to), turn, 1e-12) << to;
        EXPECT_NEAR(Geometry::delta(0, to), std::abs(turn), 1e-12) << to;
    }
    EXPECT_TRUE(Geometry::angleBetween(1.5 * PI, PI / 2, 0));
    EXPECT_FALSE(Geometry::angleBetween(PI / 2, 1.5 * PI, 0));
    EXPECT_FALSE(Geometry::angleBetween(1, 1, 2));
}

TEST(Geometry, ProjectsOntoTheInfiniteLine) {
    expectNear(Geometry::nearestSegmentPoint({0, 0}, {10, 0}, {20, 5}), {20, 0});
    expectNear(Geometry::nearestSegmentPoint({1, 1}, {2, 3}, {6, 6}), {4, 7});
    expectNear(VectorUtility::reflect({2, 0}, {1, 1}), {0, 2});
    expectNear(VectorUtility::reflect({2, 3}, {0, 0}), {-2, 3});
    EXPECT_EQ(Geometry::distanceRatio({1, 0}, {1, 8}, {1, 2}), 0.25);
    EXPECT_TRUE(std::isnan(Geometry::distanceRatio({1, 1}, {1, 1}, {2, 2})));
    EXPECT_EQ(Geometry::timeToPassPoint({4, 0}, {2, 0}, {0, 5}), -2);
}

TEST(Geometry, UntransformsThroughEveryKindOfMatrix) {
    for (const Matrix& matrix : {Matrix{1, 0.5, 2, 3, 3, 4}, {3, 2, 0.5, 1, 3, 4}, {2, 0, 0, -4, 3, 4}})
        expectNear(Geometry::untransformPoint(matrix.transformPoint({1, 2}), matrix), {1, 2});
    expectNear(Geometry::untransformPoint({5, 6}, {0, 0, 0, 2}), {0, 3});
}

TEST(Geometry, RotatesAndUnitesBounds) {
    const Rectangle turned = Geometry::rotateBounds({1, 1, 4, 2}, PI / 2, {1, 1});
    expectNear(turned.topLeft(), {-1, 1});
    expectNear(turned.size(), {2, 4});

    Rectangle box;
    Geometry::unionRectangleWithRectangle(box, {10, 10, 5, 5});
    Geometry::unionRectangleWithPoint(box, {-1, -2});
    EXPECT_EQ(box, (Rectangle{-1, -2, 16, 17}));
}

TEST(Geometry, BoundsStartAtTheMappedCornersThemselves) {
    const Matrix matrix = Matrix().rotate(0.0292).scale(1.7, 0.9).translate(123.456, -27000.25);
    const Rectangle box{5.1, 2.3, 3.7, 4.9};
    const Rectangle bounds = Geometry::transformBounds(box, matrix);
    double left = INFINITY;
    double top = INFINITY;
    for (const Point corner : {box.topLeft(), Point{box.right(), box.top()}, Point{box.right(), box.bottom()},
                               Point{box.left(), box.bottom()}}) {
        const Point mapped = Geometry::transformPoint(corner, matrix);
        left = std::min(left, mapped.x);
        top = std::min(top, mapped.y);
        EXPECT_LE(mapped.x, bounds.right() + 1e-9);
        EXPECT_LE(mapped.y, bounds.bottom() + 1e-9);
    }
    EXPECT_EQ(bounds.left(), left);
    EXPECT_EQ(bounds.top(), top);
}

TEST(Polygon, MeasuresAreaBoundsAndConvexity) {
    EXPECT_EQ(Polygon::area(SQUARE), 100);
    EXPECT_EQ(Polygon::area(Outline(SQUARE.rbegin(), SQUARE.rend())), -100);
    EXPECT_EQ(Polygon::bounds(TRIANGLE, Matrix().scale(-2, 1).translate(0, 5)), (Rectangle{-20, 5, 20, 10}));
    EXPECT_EQ(Polygon::bounds({}), std::nullopt);

    EXPECT_TRUE(Polygon::isConvexArray(TRIANGLE));
    EXPECT_TRUE(Polygon::isConvexArray(Outline{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_FALSE(Polygon::isConvexArray(NOTCHED));
    EXPECT_FALSE(Polygon::isConvexArray(Outline{{0, 0}, {1, 1}}));
}

TEST(Polygon, TellsInsideFromOutsideOnEdgesAndThroughVertices) {
    const struct {
        const Outline& outline;
        Point point;
        bool inside;
    } cases[] = {{SQUARE, {5, 0}, true},    {SQUARE, {0, 5}, true},    {SQUARE, {10, 10}, true},
                 {SQUARE, {5, 10}, false},  {SQUARE, {10, -5}, false}, {NOTCHED, {10, 5}, false},
                 {NOTCHED, {10, 15}, true}, {TRIANGLE, {5, 0}, true},  {TRIANGLE, {0, 10}, false},
                 {TRIANGLE, {0, 5}, false}, {TRIANGLE, {5, -1}, false}};
    for (const auto& [outline, point, inside] : cases)
        EXPECT_EQ(Polygon::pointIsInside(point, outline), inside) << point.x << ", " << point.y;
}

TEST(Polygon, FindsTheNearestVertexAndOutlinePoint) {
    EXPECT_EQ(Polygon::nearestVertex({11, 5}, SQUARE), &SQUARE[1]);
    EXPECT_EQ(Polygon::nearestVertex({}, {}), nullptr);
    expectNear(Polygon::nearestEdgePoint({-5, 4}, SQUARE), {0, 4});
    expectNear(Polygon::nearestEdgePoint({-5, 6}, SQUARE, false), {0, 10});
    expectNear(Polygon::nearestEdgePoint({13, -3}, SQUARE), {10, 0});
}

TEST(Intersections, SegmentsMeetAtTheirEndsButNotAlongEachOther) {
    const struct {
        Point a1, a2, b1, b2;
        std::optional<Point> crossing;
    } cases[] = {{{0, 0}, {10, 0}, {5, -5}, {5, 5}, Point{5, 0}},
                 {{0, 0}, {10, 0}, {10, 0}, {20, 5}, Point{10, 0}},
                 {{0, 0}, {8, 8}, {0, 8}, {8, 0}, Point{4, 4}},
                 {{0, 0}, {8, 8}, {0, 8}, {2, 6}, {}},
                 {{0, 0}, {8, 8}, {2, 4}, {2, 8}, {}},
                 {{0, 0}, {10, 0}, {5, 0}, {15, 0}, {}},
                 {{0, 0}, {0, 10}, {0, 5}, {0, 15}, {}}};
    for (const auto& [a1, a2, b1, b2, crossing] : cases) {
        EXPECT_EQ(Intersections::segmentsIntersection(a1, a2, b1, b2), crossing) << b2.x << ", " << b2.y;
        EXPECT_EQ(Intersections::segmentsIntersection(b1, b2, a1, a2), crossing) << b2.x << ", " << b2.y;
    }
    EXPECT_EQ(Intersections::linesIntersection({0, 0}, {1, 1}, {0, 8}, {2, 6}), (Point{4, 4}));
    EXPECT_EQ(Intersections::linesIntersection({5, 0}, {5, 1}, {0, 0}, {1, 2}), (Point{5, 10}));
}

TEST(Intersections, CirclesCountTouching) {
    using namespace Intersections;
    EXPECT_TRUE(circleIntersectsSegment({}, 5, {5, -1}, {5, 1}));
    EXPECT_FALSE(circleIntersectsSegment({}, 5, {6, 0}, {9, 0}));
    EXPECT_EQ(circleSegmentIntersections({}, 4, {-8, 0}, {8, 0}), (Outline{{-4, 0}, {4, 0}}));
    EXPECT_EQ(circleSegmentIntersections({}, 4, {0, 0}, {8, 0}), (Outline{{4, 0}}));
    EXPECT_TRUE(circleIntersectsPolygon({5, 5}, 1, SQUARE));
    EXPECT_TRUE(circleIntersectsPolygon({12, 5}, 2, SQUARE));
    EXPECT_FALSE(circleIntersectsPolygon({12, 12}, 2, SQUARE));
}

TEST(Intersections, AreasOverlapByContainmentOrByCrossingEdges) {
    using namespace Intersections;
    const Rectangle box{0, 0, 10, 10};
    EXPECT_TRUE(rectangleIntersectsSegment(box, {2, 0}, {8, 0}));
    EXPECT_TRUE(rectangleIntersectsSegment(box, {-5, 5}, {15, 5}));
    EXPECT_FALSE(rectangleIntersectsSegment(box, {2, 10}, {8, 10}));
    EXPECT_FALSE(rectangleIntersectsSegment({10, 0, -10, 10}, {-5, 5}, {5, 5}));

    EXPECT_TRUE(polygonIntersectsRectangle(SQUARE, {102, 2, 1, 1}, {150, 0}, {50, 0}));
    EXPECT_TRUE(polygonIntersectsRectangle(SQUARE, {3, -5, 4, 20}));
    EXPECT_FALSE(polygonIntersectsRectangle(SQUARE, box, {11, 0}));

    EXPECT_TRUE(polygonsIntersect(SQUARE, Outline{{3, -5}, {7, -5}, {7, 15}, {3, 15}}));
    EXPECT_TRUE(polygonsIntersect(SQUARE, Outline{{1, 1}, {2, 1}, {1, 2}}, {50, 0}, {52, 0}));
    EXPECT_FALSE(polygonsIntersect(SQUARE, SQUARE, {0, 11}));
    EXPECT_FALSE(polygonsIntersect(SQUARE, {}));

    EXPECT_TRUE(polygonIntersectsSegment({2, 2}, {3, 3}, SQUARE));
    EXPECT_EQ(polygonSegmentIntersections({20, -10}, {0, 10}, SQUARE), (Outline{{10, 0}, {0, 10}}));
}

TEST(MathUtility, ParsesHexadecimalIntoThirtyTwoBits) {
    const std::pair<const char*, int> cases[] = {{"ff", 255}, {"0x1F", 31},     {"0X1F", 0},
                                                 {"", 0},     {"FFFFFFFF", -1}, {"100000002z3", 2}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(MathUtility::parseHex(text), number) << text;
}

TEST(MathUtility, RoundsHalvesUpwardWithoutWrapping) {
    EXPECT_EQ(MathUtility::formatFloat(1.256, 2), "1.26");
    EXPECT_EQ(MathUtility::formatFloat(-2.5, 0), "-2");
    EXPECT_EQ(MathUtility::formatFloat(5000000000.126, 2), "5000000000.13");
    EXPECT_EQ(MathUtility::formatFloat(0.1, 400), "0.1");
    EXPECT_EQ(MathUtility::formatFloat(0.15), "0.15");
}

TEST(MathUtility, HandlesTheEndsOfItsRanges) {
    std::set<int> drawn;
    for (int round = 0; round < 300; ++round)
        drawn.insert(MathUtility::random(-1, 1));
    EXPECT_EQ(drawn, (std::set{-1, 0, 1}));

    EXPECT_EQ(MathUtility::clamp(5, 10, 0), 10);
    EXPECT_TRUE(MathUtility::isInteger(2147483647.0));
    EXPECT_FALSE(MathUtility::isInteger(2147483648.0));
    EXPECT_EQ(MathUtility::toUInt(-1.5), 4294967295u);
    EXPECT_THROW(MathUtility::toFloat("1"), Error);
    EXPECT_EQ(MathUtility::solveQuadratic(1, 2, 1), (std::vector<double>{-1, -1}));
    EXPECT_TRUE(MathUtility::solveQuadratic(0, 2, 1).empty());
}

} // namespace
} // namespace kiv
