#pragma once

#include "kiv/game/physics/IPhysicsBody.h"

namespace kiv {

class GameObject;

/// One side of a contact.
struct ContactShape {
    IPhysicsBody* body() const { return shape->body(); }
    /// Null when no game object owns the body.
    GameObject* gameObject() const;

    IPhysicsShape* shape = nullptr;
    /// The body's velocity before the step's collision response. A sensor's contact keeps the velocities
    /// with which it began.
    Point velocity;
};

/// Two shapes that touch, seen from one of them. It holds for the length of the listener's call; to
/// remember a shape, `share` it.
struct Contact {
    /// The listener's own side.
    ContactShape shape;
    ContactShape otherShape;
    /// In world pixels. Between a circle and a polygon it is the circle's centre, and with a sensor (0, 0).
    Point point;
    /// Across the touching surfaces, or (0, 0) with a sensor. The two sides see opposite signs, but which
    /// sees which is not defined.
    Point normal;
    /// True the first time that the contact is handed out.
    bool isNew = false;
};

} // namespace kiv
