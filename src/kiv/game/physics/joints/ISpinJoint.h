#pragma once

#include "kiv/game/physics/joints/IPhysicsJoint.h"

namespace kiv {

/// An axle through both anchors. Its angle is 0 in the poses that the bodies have when they are set.
class ISpinJoint : public virtual IAnchoredJoint {
public:
    virtual bool limitEnabled() const = 0;
    virtual void setLimitEnabled(bool enabled) = 0;
    virtual double lowerAngle() const = 0;
    virtual void setLowerAngle(double angle) = 0;
    virtual double upperAngle() const = 0;
    virtual void setUpperAngle(double angle) = 0;

    virtual bool motorEnabled() const = 0;
    virtual void setMotorEnabled(bool enabled) = 0;
    /// In radians per second.
    virtual double motorSpeed() const = 0;
    virtual void setMotorSpeed(double speed) = 0;
    /// In world units.
    virtual double motorMaxTorque() const = 0;
    virtual void setMotorMaxTorque(double torque) = 0;
};

} // namespace kiv
