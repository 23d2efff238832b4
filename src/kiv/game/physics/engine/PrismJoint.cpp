/*
 * Hands a sliding joint's settings to the engine in world units, all together in getDefinition,
 * while a new motor speed also reaches a joint already in the world.
 */
#include "kiv/game/physics/engine/PrismJoint.h"

namespace kiv {

void PrismJoint::setMotorSpeed(double speed) {
    if (slide())
        slide()->SetMotorSpeed(toWorldUnits(speed));
    _motorSpeed = speed;
}

double PrismJoint::translation() const {
    return slide() ? slide()->GetJointTranslation() * PhysicsLevelBehavior::WORLD_INV_SCALE : 0;
}

const b2JointDef& PrismJoint::getDefinition() {
    // Equal limits are allowed. The order is checked even when the limit is switched off.
    if (_lowerTranslation > _upperTranslation)
        throw Error("A joint's lower limit must not exceed its upper limit");
    writeBodiesAndAnchors(_definition);
    _definition.referenceAngle = referenceAngle();
    // An axis of (0, 0) has no direction, so the first body's x axis stands in.
    _definition.localAxisA = toEngine(_axis == Point{} ? Point{1, 0} : _axis);
    _definition.enableLimit = _limitEnabled;
    _definition.lowerTranslation = toWorldUnits(_lowerTranslation);
    _definition.upperTranslation = toWorldUnits(_upperTranslation);
    _definition.enableMotor = _motorEnabled;
    _definition.motorSpeed = toWorldUnits(_motorSpeed);
    _definition.maxMotorForce = toEngine(_motorMaxForce);
    return _definition;
}

} // namespace kiv
