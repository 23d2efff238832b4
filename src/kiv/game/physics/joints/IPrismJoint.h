#pragma once

#include "kiv/game/physics/joints/IPhysicsJoint.h"

namespace kiv {

/// A slide: the second body moves along an axis of the first, and keeps its angle to it.
class IPrismJoint : public virtual IAnchoredJoint {
public:
    /// A direction in the first body's frame. Until it is set, the slide runs along x.
    virtual Point axis() const = 0;
    virtual void setAxis(Point axis) = 0;
    /// The pixels from the first anchor to the second along the axis; 0 while out of the world.
    virtual double translation() const = 0;

    virtual bool limitEnabled() const = 0;
    virtual void setLimitEnabled(bool enabled) = 0;
    virtual double lowerTranslation() const = 0;
    virtual void setLowerTranslation(double translation) = 0;
    virtual double upperTranslation() const = 0;
    virtual void setUpperTranslation(double translation) = 0;

    virtual bool motorEnabled() const = 0;
    virtual void setMotorEnabled(bool enabled) = 0;
    /// In pixels per second. Acts at once.
    virtual double motorSpeed() const = 0;
    virtual void setMotorSpeed(double speed) = 0;
    /// In world units.
    virtual double motorMaxForce() const = 0;
    virtual void setMotorMaxForce(double force) = 0;
};

} // namespace kiv
