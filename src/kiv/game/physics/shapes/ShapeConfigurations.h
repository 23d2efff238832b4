#pragma once

#include "kiv/Prelude.h"
#include "platform/core/ClassDefinition.h"

namespace kiv {

/// What a shape of any kind is made of, and what it touches. See `IPhysicsShape` and `IMaterialShape`.
struct ShapeSettings {
    unsigned contactGroup = 0xFFF;
    unsigned contactGroupMask = 0xFFF;
    double density = 1;
    double friction = 0.5;
    double restitution = 0.5;
    bool isSensor = false;
    std::optional<std::string> id;
};

struct IPhysicsShapeConfiguration : virtual Object {};

/// A shape as a table entry. One record serves every object of its type.
struct PhysicsShapeConfigurationBase : IPhysicsShapeConfiguration, ShapeSettings {
    explicit PhysicsShapeConfigurationBase(const Type* type = nullptr, ShapeSettings settings = {})
        : ShapeSettings(std::move(settings)), type(type) {}

    static void describe(Description<PhysicsShapeConfigurationBase>& description);

    /// The class of shape that the record makes.
    const Type* type;
};

struct RectangleShapeConfiguration : PhysicsShapeConfigurationBase {
    explicit RectangleShapeConfiguration(Rectangle bounds = {}, ShapeSettings settings = {});

    static void describe(Description<RectangleShapeConfiguration>& description);

    Rectangle bounds;
};

struct CircleShapeConfiguration : PhysicsShapeConfigurationBase {
    explicit CircleShapeConfiguration(Point center = {}, double radius = 0, ShapeSettings settings = {});

    static void describe(Description<CircleShapeConfiguration>& description);

    Point center;
    double radius;
};

struct PolygonShapeConfiguration : PhysicsShapeConfigurationBase {
    explicit PolygonShapeConfiguration(std::vector<Point> vertices = {}, Point position = {},
                                       ShapeSettings settings = {});

    static void describe(Description<PolygonShapeConfiguration>& description);

    /// Three to eight corners of a convex outline, clockwise on the screen.
    std::vector<Point> vertices;
    /// Added to every vertex.
    Point position;
};

using ShapeConfiguration = std::shared_ptr<PhysicsShapeConfigurationBase>;
using ShapeConfigurations = std::vector<ShapeConfiguration>;

/// The short way to write shapes in a table: `circleShape({0, 15}, 8, {.friction = 0, .id = "head"})`.
ShapeConfiguration rectangleShape(Rectangle bounds, ShapeSettings settings = {});
ShapeConfiguration circleShape(Point center, double radius, ShapeSettings settings = {});
ShapeConfiguration polygonShape(std::vector<Point> vertices, ShapeSettings settings = {},
                                Point position = {});

} // namespace kiv
