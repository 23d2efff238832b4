#pragma once

#include "kiv/game/physics/engine/Units.h"
#include "kiv/game/physics/joints/IPhysicsJoint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>

namespace kiv {

/// What the kinds of joint share. The settings live here; the engine's joint is made from them and exists
/// only while the joint is in the world.
class PhysicsJoint : public virtual IPhysicsJoint {
public:
    static PhysicsJoint& of(IPhysicsJoint& joint) { return dynamic_cast<PhysicsJoint&>(joint); }

    std::shared_ptr<IPhysicsBody> body1() const final { return _body1.lock(); }
    void setBody1(const std::shared_ptr<IPhysicsBody>& body) final;
    std::shared_ptr<IPhysicsBody> body2() const final { return _body2.lock(); }
    void setBody2(const std::shared_ptr<IPhysicsBody>& body) final;

    bool connectedBodiesCollide() const final { return _connectedBodiesCollide; }
    void setConnectedBodiesCollide(bool collide) final { _connectedBodiesCollide = collide; }

    /// It is an error when the settings make no joint.
    virtual const b2JointDef& getDefinition();
    /// Whether this joint, which is in the world, must end before the other does.
    virtual bool dependsOn(const b2Joint&) const { return false; }

    b2Joint* joint() const { return _joint; }
    void setJoint(b2Joint* joint) { _joint = joint; }

protected:
    /// Null for a body that is not in the world. Looked up each time, since a body may leave.
    b2Body* engineBody1() const;
    b2Body* engineBody2() const;
    /// The second body's angle less the first's, when they were last set while both were in the world.
    float referenceAngle() const { return _referenceAngle; }

    void writeBodies(b2JointDef& definition) const;

private:
    void measureReferenceAngle();

    std::weak_ptr<IPhysicsBody> _body1;
    std::weak_ptr<IPhysicsBody> _body2;
    bool _connectedBodiesCollide = false;
    float _referenceAngle = 0;
    b2Joint* _joint = nullptr;
};

class AnchoredJoint : public PhysicsJoint, public virtual IAnchoredJoint {
public:
    Point anchor1() const final { return _anchor1; }
    void setAnchor1(Point anchor) final;
    Point anchor2() const final { return _anchor2; }
    void setAnchor2(Point anchor) final;

protected:
    virtual void onAnchorChanged() {}

    template <class Definition>
    void writeBodiesAndAnchors(Definition& definition) const {
        writeBodies(definition);
        definition.localAnchorA = toWorldUnits(_anchor1);
        definition.localAnchorB = toWorldUnits(_anchor2);
    }

private:
    Point _anchor1;
    Point _anchor2;
};

} // namespace kiv
