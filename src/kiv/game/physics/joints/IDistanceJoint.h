#pragma once

#include "kiv/game/physics/joints/IPhysicsJoint.h"

namespace kiv {

/// A rigid rod. Setting either anchor makes it as long as the anchors are then apart.
class IDistanceJoint : public virtual IAnchoredJoint {};

} // namespace kiv
