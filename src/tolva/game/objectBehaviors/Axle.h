#pragma once

#include "kiv/game/physics/IPhysicsLevelBehavior.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Puts a fixed body that touches nothing into the world, for joints to hang on. The caller removes it.
std::shared_ptr<kiv::IPhysicsBody> addAxle(kiv::IPhysicsLevelBehavior& physics, Point position,
                                           double radius);

} // namespace tolva
