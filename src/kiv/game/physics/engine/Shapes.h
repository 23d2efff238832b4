/*
 * Joins the `PhysicsShape` base to the circle, polygon and rectangle interfaces. Each class keeps
 * the caller's own values for its getters and, beside them, the Box2D shape that the base obtains
 * through the private `outline()`. The two can therefore differ for a time, as when a polygon's
 * position has changed but its outline has not been rebuilt.
 */
#pragma once

#include "kiv/game/physics/engine/PhysicsShape.h"
#include "kiv/game/physics/shapes/ICircleShape.h"
#include "kiv/game/physics/shapes/IPolygonShape.h"
#include "kiv/game/physics/shapes/IRectangleShape.h"

#include <box2d/b2_circle_shape.h>

namespace kiv {

class CircleShape final : public PhysicsShape, public virtual ICircleShape {
public:
    static const Type* configurationType();

    void configure(const Value& configuration) override;

    Point center() const override { return _center; }
    void setCenter(Point center) override;
    double radius() const override { return _radius; }
    void setRadius(double radius) override;

private:
    const b2Shape& outline() const override { return _circle; }

    Point _center;
    double _radius = 0;
    b2CircleShape _circle;
};

class PolygonShape final : public PhysicsShape, public virtual IPolygonShape {
public:
    static const Type* configurationType();

    void configure(const Value& configuration) override;

    const std::vector<Point>& vertices() const override { return _vertices; }
    void setVertices(std::vector<Point> vertices) override;
    Point position() const override { return _position; }
    // Only stores the offset. After a move from (0, 0) to (10, 0), `_polygon` stays as it was
    // until the vertices are set again or `updateVertices()` is called.
    void setPosition(Point position) override { _position = position; }

    /// Rebuilds the outline from the vertices and the position.
    void updateVertices() { setVertices(_vertices); }

private:
    const b2Shape& outline() const override;

    std::vector<Point> _vertices;
    Point _position;
    // Empty until an outline has been built, unlike the circle's `_circle`, which exists from the
    // start.
    std::optional<b2PolygonShape> _polygon;
};

class RectangleShape final : public PhysicsShape, public virtual IRectangleShape {
public:
    static const Type* configurationType();

    void configure(const Value& configuration) override;

    Rectangle bounds() const override { return _bounds; }
    void setBounds(const Rectangle& bounds) override;

private:
    const b2Shape& outline() const override;

    Rectangle _bounds;
    std::optional<b2PolygonShape> _polygon;
};

} // namespace kiv
