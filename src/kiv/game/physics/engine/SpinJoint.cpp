/*
 * Fills the joint's Box2D definition from its stored settings on each call; `toEngine` throws
 * here, not in the setters, for NaN or a number beyond Box2D's range.
 */
#include "kiv/game/physics/engine/SpinJoint.h"

namespace kiv {

const b2JointDef& SpinJoint::getDefinition() {
    writeBodiesAndAnchors(_definition);
    _definition.referenceAngle = referenceAngle();
    _definition.enableLimit = _limitEnabled;
    _definition.lowerAngle = toEngine(_lowerAngle);
    _definition.upperAngle = toEngine(_upperAngle);
    _definition.enableMotor = _motorEnabled;
    _definition.motorSpeed = toEngine(_motorSpeed);
    _definition.maxMotorTorque = toEngine(_motorMaxTorque);
    return _definition;
}

} // namespace kiv
