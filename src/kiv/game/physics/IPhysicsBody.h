#pragma once

#include "kiv/game/physics/shapes/IPhysicsShape.h"

namespace kiv {

class IBehaviorOwner;

/// A rigid body, in pixels, radians and seconds. It keeps its pose, velocities and shapes while it is out
/// of the world, and may enter again. Sends a `CollectionEvent` when a shape is added or removed.
class IPhysicsBody : public virtual EventDispatcher {
public:
    static constexpr std::string_view PROPERTY_SHAPES = "shapes";

    /// The game object; null for a body from `createBody`.
    virtual IBehaviorOwner* owner() const = 0;

    /// Position and rotation are written as a pair: setting one puts the other back to what was last
    /// read or set.
    virtual Point position() const = 0;
    virtual void setPosition(Point position) = 0;
    virtual double rotation() const = 0;
    virtual void setRotation(double rotation) = 0;

    virtual Point velocity() const = 0;
    /// Wakes the body. A static body stays still, and keeps both velocities for when it turns dynamic.
    virtual void setVelocity(Point velocity) = 0;
    virtual double angularVelocity() const = 0;
    /// A sleeping body sleeps on, and starts to turn when something wakes it.
    virtual void setAngularVelocity(double angularVelocity) = 0;

    /// True also for a kinematic body. A change in the world ends the body's contacts; those that still
    /// touch begin anew.
    virtual bool isStatic() const = 0;
    virtual void setIsStatic(bool isStatic) = 0;

    /// Always (1, 1); setting it is an error.
    virtual Point scale() const = 0;
    virtual void setScale(Point scale) = 0;

    virtual const std::vector<std::shared_ptr<IPhysicsShape>>& shapes() const = 0;
    virtual void addShape(std::shared_ptr<IPhysicsShape> shape) = 0;
    virtual void removeShape(IPhysicsShape& shape) = 0;

    /// The union over all shapes.
    virtual unsigned contactGroup() const = 0;
    virtual unsigned contactGroupMask() const = 0;

    /// Around all shapes, in world pixels. The body must be in the world and have a shape.
    virtual Rectangle getBoundingBox() const = 0;

    /// Pushes during the next step only, in world units: 1 is 10 px/s², whatever the mass. It acts at the
    /// centre of mass, or at a point in the body's own pixels. The body must be in the world.
    virtual void accelerate(double x, double y, std::optional<Point> point = {}) = 0;
    /// A torque of `amount` times the mass, during the next step only. The body must be in the world.
    virtual void spin(double amount) = 0;
};

} // namespace kiv
