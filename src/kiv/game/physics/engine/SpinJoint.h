/*
 * Holds the limit and motor settings of a revolute joint as plain numbers. The setters only store,
 * without checking or touching the engine, and `getDefinition()` later converts everything in one
 * go.
 */
#pragma once

#include "kiv/game/physics/engine/PhysicsJoint.h"
#include "kiv/game/physics/joints/ISpinJoint.h"

#include <box2d/b2_revolute_joint.h>

namespace kiv {

class SpinJoint final : public AnchoredJoint, public virtual ISpinJoint {
public:
    bool limitEnabled() const override { return _limitEnabled; }
    void setLimitEnabled(bool enabled) override { _limitEnabled = enabled; }
    double lowerAngle() const override { return _lowerAngle; }
    void setLowerAngle(double angle) override { _lowerAngle = angle; }
    double upperAngle() const override { return _upperAngle; }
    void setUpperAngle(double angle) override { _upperAngle = angle; }
    bool motorEnabled() const override { return _motorEnabled; }
    void setMotorEnabled(bool enabled) override { _motorEnabled = enabled; }
    double motorSpeed() const override { return _motorSpeed; }
    void setMotorSpeed(double speed) override { _motorSpeed = speed; }
    double motorMaxTorque() const override { return _motorMaxTorque; }
    void setMotorMaxTorque(double torque) override { _motorMaxTorque = torque; }

    const b2JointDef& getDefinition() override;

private:
    // Limit and motor each have their own switch, so angles, speed and torque can be set
    // beforehand and kept while it is off.
    bool _limitEnabled = false;
    double _lowerAngle = 0;
    double _upperAngle = 0;
    bool _motorEnabled = false;
    double _motorSpeed = 0;
    double _motorMaxTorque = 0;
    // Reused by every `getDefinition()` call, which returns a reference to it: the next call
    // overwrites what an earlier caller still holds.
    b2RevoluteJointDef _definition;
};

} // namespace kiv
