/*
 * Holds the settings of a joint that hangs two bodies from two ground anchors, so that one rises
 * as the other sinks. The setters only store values, and getDefinition collects those the engine
 * needs.
 */
#pragma once

#include "kiv/game/physics/engine/PhysicsJoint.h"
#include "kiv/game/physics/joints/IPulleyJoint.h"

#include <box2d/b2_pulley_joint.h>

namespace kiv {

class PulleyJoint final : public AnchoredJoint, public virtual IPulleyJoint {
public:
    Point groundAnchor1() const override { return _groundAnchor1; }
    void setGroundAnchor1(Point anchor) override { _groundAnchor1 = anchor; }
    Point groundAnchor2() const override { return _groundAnchor2; }
    void setGroundAnchor2(Point anchor) override { _groundAnchor2 = anchor; }
    double length1() const override { return _length1; }
    void setLength1(double length) override { _length1 = length; }
    double length2() const override { return _length2; }
    void setLength2(double length) override { _length2 = length; }
    double maxLength1() const override { return _maxLength1; }
    void setMaxLength1(double length) override { _maxLength1 = length; }
    double maxLength2() const override { return _maxLength2; }
    void setMaxLength2(double length) override { _maxLength2 = length; }
    double ratio() const override { return _ratio; }
    void setRatio(double ratio) override { _ratio = ratio; }

    const b2JointDef& getDefinition() override;

private:
    // Fixed points in the world, unlike the inherited anchors, which are local to their bodies.
    Point _groundAnchor1;
    Point _groundAnchor2;
    double _length1 = 0;
    double _length2 = 0;
    double _maxLength1 = 0;
    double _maxLength2 = 0;
    // The engine keeps length1 + ratio * length2 constant. Lengths 100 and 50 with ratio 2 make
    // 200, so when the second shrinks to 40 the first may grow to 120.
    double _ratio = 1;
    b2PulleyJointDef _definition;
};

} // namespace kiv
