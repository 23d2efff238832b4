/*
 * Couples two spin or prism joints at a ratio. It does not keep them alive, so joint1 and joint2
 * return null once they are gone.
 */
#pragma once

#include "kiv/game/physics/engine/PhysicsJoint.h"
#include "kiv/game/physics/joints/IGearJoint.h"

#include <box2d/b2_gear_joint.h>

namespace kiv {

class GearJoint final : public PhysicsJoint, public virtual IGearJoint {
public:
    double ratio() const override { return _ratio; }
    void setRatio(double ratio) override;

    std::shared_ptr<IPhysicsJoint> joint1() const override { return _joint1.lock(); }
    void setJoint1(const std::shared_ptr<IPhysicsJoint>& joint) override { _joint1 = joint; }
    std::shared_ptr<IPhysicsJoint> joint2() const override { return _joint2.lock(); }
    void setJoint2(const std::shared_ptr<IPhysicsJoint>& joint) override { _joint2 = joint; }

    bool dependsOn(const b2Joint& other) const override;
    const b2JointDef& getDefinition() override;

private:
    std::weak_ptr<IPhysicsJoint> _joint1;
    std::weak_ptr<IPhysicsJoint> _joint2;
    double _ratio = 1;
    // Kept after building, because dependsOn reads it. A joint set later gets in only with the
    // next getDefinition.
    b2GearJointDef _definition;
};

} // namespace kiv
