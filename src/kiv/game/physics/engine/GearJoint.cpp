/*
 * Builds a Box2D gear from the engine joints of two other joints, which must therefore enter the
 * world before it.
 */
#include "kiv/game/physics/engine/GearJoint.h"

namespace kiv {
namespace {

b2Joint* gearedEngineJoint(const std::shared_ptr<IPhysicsJoint>& joint) {
    b2Joint* engineJoint = joint ? PhysicsJoint::of(*joint).joint() : nullptr;
    if (!engineJoint ||
        (engineJoint->GetType() != e_revoluteJoint && engineJoint->GetType() != e_prismaticJoint))
        throw Error("A gear needs two spin or prism joints that are in the world");
    if (engineJoint->GetBodyB()->GetType() != b2_dynamicBody)
        throw Error("The second body of a geared joint must be dynamic");
    return engineJoint;
}

} // namespace

void GearJoint::setRatio(double ratio) {
    if (joint())
        static_cast<b2GearJoint*>(joint())->SetRatio(toEngine(ratio));
    _ratio = ratio;
}

bool GearJoint::dependsOn(const b2Joint& other) const {
    // Compares with the joints of the last built definition. Before the first getDefinition both
    // are null, so nothing matches.
    return &other == _definition.joint1 || &other == _definition.joint2;
}

const b2JointDef& GearJoint::getDefinition() {
    _definition.joint1 = gearedEngineJoint(joint1());
    _definition.joint2 = gearedEngineJoint(joint2());
    // A gear acts on the second body of each joint, which is why gearedEngineJoint insists that it
    // be dynamic.
    _definition.bodyA = _definition.joint1->GetBodyB();
    _definition.bodyB = _definition.joint2->GetBodyB();
    _definition.collideConnected = connectedBodiesCollide();
    _definition.ratio = toEngine(_ratio);
    return _definition;
}

} // namespace kiv
