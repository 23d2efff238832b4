/*
 * Builds the shape records that tables are written with, and tells the type system which named
 * fields each one has. Every constructor passes its shape class to the base as `type`, which links
 * a plain record to the class in the engine folder that it stands for. The short functions at the
 * end wrap the same constructors in shared pointers.
 */
#include "kiv/game/physics/shapes/ShapeConfigurations.h"

#include "kiv/game/physics/engine/Shapes.h"

namespace kiv {

void PhysicsShapeConfigurationBase::describe(Description<PhysicsShapeConfigurationBase>& description) {
    description.field("type", &PhysicsShapeConfigurationBase::type);
    // The settings are members of the inherited `ShapeSettings`, so pointers to its members serve
    // here, and the names sit on the same level as `type`.
    description.field("contactGroup", &ShapeSettings::contactGroup);
    description.field("contactGroupMask", &ShapeSettings::contactGroupMask);
    description.field("density", &ShapeSettings::density);
    description.field("friction", &ShapeSettings::friction);
    description.field("restitution", &ShapeSettings::restitution);
    description.field("isSensor", &ShapeSettings::isSensor);
    description.field("id", &ShapeSettings::id);
}

RectangleShapeConfiguration::RectangleShapeConfiguration(Rectangle bounds, ShapeSettings settings)
    : PhysicsShapeConfigurationBase(typeOf<RectangleShape>(), std::move(settings)), bounds(bounds) {}

void RectangleShapeConfiguration::describe(Description<RectangleShapeConfiguration>& description) {
    // Brings in the type and the common settings, so that only the rectangle's own field needs
    // naming here.
    description.extends<PhysicsShapeConfigurationBase>();
    description.field("bounds", &RectangleShapeConfiguration::bounds);
}

CircleShapeConfiguration::CircleShapeConfiguration(Point center, double radius, ShapeSettings settings)
    : PhysicsShapeConfigurationBase(typeOf<CircleShape>(), std::move(settings)), center(center),
      radius(radius) {}

void CircleShapeConfiguration::describe(Description<CircleShapeConfiguration>& description) {
    description.extends<PhysicsShapeConfigurationBase>();
    description.field("center", &CircleShapeConfiguration::center);
    description.field("radius", &CircleShapeConfiguration::radius);
}

// Takes the vertices by value and moves them on, so a caller that passes a temporary list pays for
// no copy of the points.
PolygonShapeConfiguration::PolygonShapeConfiguration(std::vector<Point> vertices, Point position,
                                                     ShapeSettings settings)
    : PhysicsShapeConfigurationBase(typeOf<PolygonShape>(), std::move(settings)),
      vertices(std::move(vertices)), position(position) {}

void PolygonShapeConfiguration::describe(Description<PolygonShapeConfiguration>& description) {
    description.extends<PhysicsShapeConfigurationBase>();
    description.field("vertices", &PolygonShapeConfiguration::vertices);
    description.field("position", &PolygonShapeConfiguration::position);
}

ShapeConfiguration rectangleShape(Rectangle bounds, ShapeSettings settings) {
    return std::make_shared<RectangleShapeConfiguration>(bounds, std::move(settings));
}

ShapeConfiguration circleShape(Point center, double radius, ShapeSettings settings) {
    return std::make_shared<CircleShapeConfiguration>(center, radius, std::move(settings));
}

// The settings come before the position here, but after it in the constructor, so the two are
// swapped on the way. That lets a table write `polygonShape(points, {.friction = 0})` and leave
// the position at its default.
ShapeConfiguration polygonShape(std::vector<Point> vertices, ShapeSettings settings, Point position) {
    return std::make_shared<PolygonShapeConfiguration>(std::move(vertices), position, std::move(settings));
}

} // namespace kiv
