/*
 * Turns circles, polygons and rectangles given in pixels into Box2D outlines in world units.
 * Polygons and rectangles both pass through polygonOf, which throws on corners that make no usable
 * outline. Their outline stays empty until that succeeds, and asking for an empty one is an error.
 */
#include "kiv/game/physics/engine/Shapes.h"

#include "kiv/game/physics/engine/Units.h"

#include <span>

namespace kiv {
namespace {

/// Box2D merges corners that are very close, so there must be a triangle that is nowhere that thin.
bool enclosesAnArea(std::span<const b2Vec2> corners) {
    // polygonOf lets at most eight corners through, so this tries no more than 512 triples.
    for (const b2Vec2 first : corners) {
        for (const b2Vec2 second : corners) {
            for (const b2Vec2 third : corners) {
                const float perimeter =
                    b2Distance(first, second) + b2Distance(second, third) + b2Distance(third, first);
                // The cross product is twice the triangle's area, and positive for one winding
                // only. Trying the corners in every order makes the winding of the input
                // irrelevant. With Box2D's usual slop of 0.005, corners (0, 0), (1, 0) and (0, 1)
                // give 1 against about 0.017.
                if (b2Cross(second - first, third - first) > b2_linearSlop * perimeter)
                    return true;
            }
        }
    }
    return false;
}

b2PolygonShape polygonOf(std::span<const Point> vertices, Point offset = {}) {
    // This must come before the copy, as the array below has no room for more corners.
    if (vertices.size() < 3 || vertices.size() > b2_maxPolygonVertices)
        throw Error("A polygon needs three to eight vertices, not " + std::to_string(vertices.size()));

    std::array<b2Vec2, b2_maxPolygonVertices> corners;
    std::ranges::transform(vertices, corners.begin(),
                           [&](Point vertex) { return toWorldUnits(vertex + offset); });
    if (!enclosesAnArea(std::span(corners).first(vertices.size())))
        throw Error("The shape has no area");

    b2PolygonShape polygon;
    // Set keeps the convex hull, so a corner that lies inside the others is dropped.
    polygon.Set(corners.data(), static_cast<int>(vertices.size()));
    return polygon;
}

const b2Shape& required(const std::optional<b2PolygonShape>& polygon) {
    if (!polygon)
        throw Error("The shape has no area");
    return *polygon;
}

} // namespace

const Type* CircleShape::configurationType() {
    return typeOf<CircleShapeConfiguration>();
}

void CircleShape::configure(const Value& configuration) {
    // A record of the wrong kind throws here, before any setting has changed.
    const auto& record = recordOf<CircleShapeConfiguration>(configuration);
    PhysicsShape::configure(configuration);
    setCenter(record.center);
    setRadius(record.radius);
}

void CircleShape::setCenter(Point center) {
    _circle.m_p = toWorldUnits(center);
    _center = center;
}

void CircleShape::setRadius(double radius) {
    // Converted before it is stored, so a radius that is refused changes neither value.
    _circle.m_radius = toEngineNotNegative(radius * PhysicsLevelBehavior::WORLD_SCALE, "A radius");
    _radius = radius;
}

const Type* PolygonShape::configurationType() {
    return typeOf<PolygonShapeConfiguration>();
}

void PolygonShape::configure(const Value& configuration) {
    const auto& record = recordOf<PolygonShapeConfiguration>(configuration);
    PhysicsShape::configure(configuration);
    // setVertices adds this position to each vertex, so it has to be stored first.
    _position = record.position;
    setVertices(record.vertices);
}

void PolygonShape::setVertices(std::vector<Point> vertices) {
    // Built in a local, so bad vertices or a locked world throw before either member changes. With
    // position (5, 5), vertex (10, 0) is outlined at (15, 5), while _vertices keeps (10, 0).
    const b2PolygonShape polygon = polygonOf(vertices, _position);
    replaceFixtureOutline(polygon);
    _polygon = polygon;
    _vertices = std::move(vertices);
}

const b2Shape& PolygonShape::outline() const {
    return required(_polygon);
}

const Type* RectangleShape::configurationType() {
    return typeOf<RectangleShapeConfiguration>();
}

void RectangleShape::configure(const Value& configuration) {
    _bounds = recordOf<RectangleShapeConfiguration>(configuration).bounds;
    PhysicsShape::configure(configuration);
    // The corners go around the rectangle in turn. One without width or height encloses no area,
    // so polygonOf throws.
    const Point corners[] = {{_bounds.left(), _bounds.top()},
                             {_bounds.right(), _bounds.top()},
                             {_bounds.right(), _bounds.bottom()},
                             {_bounds.left(), _bounds.bottom()}};
    _polygon = polygonOf(corners);
}

void RectangleShape::setBounds(const Rectangle&) {
    throw Error("Not supported");
}

const b2Shape& RectangleShape::outline() const {
    return required(_polygon);
}

} // namespace kiv
