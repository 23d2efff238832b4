/*
 * Links a joint's stored settings to the engine bodies that its definition needs. Setting either
 * body measures the angle between the two, and derived joints read that angle when they fill in
 * their definition. The bodies should therefore be in the world before the later of the two is
 * set.
 */
#include "kiv/game/physics/engine/PhysicsJoint.h"

#include "kiv/game/physics/engine/PhysicsBody.h"

namespace kiv {
namespace {

b2Body* engineBodyOf(const std::shared_ptr<IPhysicsBody>& body) {
    return body ? PhysicsBody::of(*body).body() : nullptr;
}

} // namespace

void PhysicsJoint::setBody1(const std::shared_ptr<IPhysicsBody>& body) {
    _body1 = body;
    measureReferenceAngle();
}

void PhysicsJoint::setBody2(const std::shared_ptr<IPhysicsBody>& body) {
    _body2 = body;
    measureReferenceAngle();
}

const b2JointDef& PhysicsJoint::getDefinition() {
    throw Error("Not implemented");
}

b2Body* PhysicsJoint::engineBody1() const {
    return engineBodyOf(body1());
}

b2Body* PhysicsJoint::engineBody2() const {
    return engineBodyOf(body2());
}

void PhysicsJoint::writeBodies(b2JointDef& definition) const {
    definition.bodyA = engineBody1();
    definition.bodyB = engineBody2();
    definition.collideConnected = _connectedBodiesCollide;
}

void PhysicsJoint::measureReferenceAngle() {
    const b2Body* first = engineBody1();
    const b2Body* second = engineBody2();
    // With either body missing or out of the world, the earlier angle stays. Angles of 0.5 and
    // 0.75 radians give 0.25.
    if (first && second)
        _referenceAngle = second->GetAngle() - first->GetAngle();
}

void AnchoredJoint::setAnchor1(Point anchor) {
    _anchor1 = anchor;
    onAnchorChanged();
}

void AnchoredJoint::setAnchor2(Point anchor) {
    _anchor2 = anchor;
    onAnchorChanged();
}

} // namespace kiv
