#pragma once

#include "kiv/game/physics/IPhysicsBody.h"
#include "kiv/util/IBehavior.h"

namespace kiv {

/// Gives a game object a body, which is in the world while the behaviour is active.
class IPhysicsBehavior : public virtual IBehavior {
public:
    /// The same body through all of the object's lives, so its other behaviours may keep it.
    virtual const std::shared_ptr<IPhysicsBody>& body() const = 0;
};

} // namespace kiv
