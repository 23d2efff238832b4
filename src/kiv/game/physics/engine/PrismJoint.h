/*
 * Holds the settings of a joint that lets two bodies slide along one axis, with an optional range
 * and motor. getDefinition reads the stored values when the joint is made, whereas translation
 * asks the engine's live joint.
 */
#pragma once

#include "kiv/game/physics/engine/PhysicsJoint.h"
#include "kiv/game/physics/joints/IPrismJoint.h"

#include <box2d/b2_prismatic_joint.h>

namespace kiv {

class PrismJoint final : public AnchoredJoint, public virtual IPrismJoint {
public:
    Point axis() const override { return _axis; }
    void setAxis(Point axis) override { _axis = axis; }
    bool limitEnabled() const override { return _limitEnabled; }
    void setLimitEnabled(bool enabled) override { _limitEnabled = enabled; }
    double lowerTranslation() const override { return _lowerTranslation; }
    void setLowerTranslation(double translation) override { _lowerTranslation = translation; }
    double upperTranslation() const override { return _upperTranslation; }
    void setUpperTranslation(double translation) override { _upperTranslation = translation; }
    bool motorEnabled() const override { return _motorEnabled; }
    void setMotorEnabled(bool enabled) override { _motorEnabled = enabled; }
    double motorSpeed() const override { return _motorSpeed; }
    void setMotorSpeed(double speed) override;
    double motorMaxForce() const override { return _motorMaxForce; }
    void setMotorMaxForce(double force) override { _motorMaxForce = force; }

    // In pixels, and 0 while the joint is out of the world.
    double translation() const override;
    const b2JointDef& getDefinition() override;

private:
    /// Null while out of the world.
    b2PrismaticJoint* slide() const { return static_cast<b2PrismaticJoint*>(joint()); }

    // A direction in the first body's own frame, so it turns with that body.
    Point _axis;
    bool _limitEnabled = false;
    // Both limits are in pixels. Their order is checked in getDefinition, not in the setters, so
    // they can be set in either order.
    double _lowerTranslation = 0;
    double _upperTranslation = 0;
    bool _motorEnabled = false;
    double _motorSpeed = 0;
    double _motorMaxForce = 0;
    // A member because getDefinition returns a reference to it; the next call overwrites it.
    b2PrismaticJointDef _definition;
};

} // namespace kiv
