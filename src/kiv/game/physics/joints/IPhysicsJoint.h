#pragma once

#include "kiv/game/physics/IPhysicsBody.h"

namespace kiv {

/// Ties two bodies together. Set the bodies first, once they are in the world, then the rest, and then add
/// the joint: unless a property says otherwise, a later change counts only when it is added again.
class IPhysicsJoint : public virtual Object {
public:
    /// A joint does not own its bodies.
    virtual std::shared_ptr<IPhysicsBody> body1() const = 0;
    virtual void setBody1(const std::shared_ptr<IPhysicsBody>& body) = 0;
    virtual std::shared_ptr<IPhysicsBody> body2() const = 0;
    virtual void setBody2(const std::shared_ptr<IPhysicsBody>& body) = 0;

    /// False at first.
    virtual bool connectedBodiesCollide() const = 0;
    virtual void setConnectedBodiesCollide(bool collide) = 0;
};

/// A joint that holds each body at one point, given in that body's own pixels and at first its origin.
class IAnchoredJoint : public virtual IPhysicsJoint {
public:
    virtual Point anchor1() const = 0;
    virtual void setAnchor1(Point anchor) = 0;
    virtual Point anchor2() const = 0;
    virtual void setAnchor2(Point anchor) = 0;
};

} // namespace kiv
