#pragma once

#include "kiv/Prelude.h"

namespace kiv {

class IPhysicsBody;

/// One collision outline of a body, fixed in the body's frame. Its settings act at once, and outlast the
/// body's leaving the world.
class IPhysicsShape : public virtual Object {
public:
    /// The shape's name within its body.
    virtual const std::optional<std::string>& id() const = 0;
    /// Null before the shape is added, after it is removed, and once the body is gone.
    virtual IPhysicsBody* body() const = 0;

    /// Two shapes touch only when the group of each shares a bit with the mask of the other.
    virtual unsigned contactGroup() const = 0;
    virtual void setContactGroup(unsigned group) = 0;
    virtual unsigned contactGroupMask() const = 0;
    virtual void setContactGroupMask(unsigned mask) = 0;

    /// A sensor reports contacts but never collides.
    virtual bool isSensor() const = 0;
    virtual void setIsSensor(bool isSensor) = 0;

    /// In world pixels, with the skin of 0.1 px that a polygon has. None while out of the world.
    virtual std::optional<Rectangle> getBoundingBox() const = 0;
    /// Where a segment in world pixels first enters the shape. None while out of the world, and for a
    /// segment that starts inside.
    virtual std::optional<Point> getRayIntersection(Point start, Point end) const = 0;

    /// Always an error: shapes cannot be resized.
    virtual void scale(double x, double y) = 0;
};

/// A shape with a substance. Every kind of shape is one.
class IMaterialShape : public virtual IPhysicsShape {
public:
    /// Mass per square of 10 by 10 pixels. A new value counts when the body's mass is next worked out.
    virtual double density() const = 0;
    virtual void setDensity(double density) = 0;
    /// A contact has the geometric mean of its two frictions.
    virtual double friction() const = 0;
    virtual void setFriction(double friction) = 0;
    /// A contact has the greater of its two restitutions.
    virtual double restitution() const = 0;
    virtual void setRestitution(double restitution) = 0;
};

} // namespace kiv
