/*
 * Keeps two anchors at a fixed distance, measured between their world positions when an anchor
 * changes and both engine bodies exist.
 */
#pragma once

#include "kiv/game/physics/engine/PhysicsJoint.h"
#include "kiv/game/physics/joints/IDistanceJoint.h"

#include <box2d/b2_distance_joint.h>

namespace kiv {

class DistanceJoint final : public AnchoredJoint, public virtual IDistanceJoint {
public:
    const b2JointDef& getDefinition() override;

private:
    void onAnchorChanged() override;

    b2DistanceJointDef _definition;
};

} // namespace kiv
