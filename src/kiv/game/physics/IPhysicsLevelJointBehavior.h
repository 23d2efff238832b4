#pragma once

#include "kiv/game/physics/IPhysicsLevelBehavior.h"
#include "kiv/game/physics/joints/IPhysicsJoint.h"

namespace kiv {

/// The physics world with its joints. The level sends a `CollectionEvent` for each that is added or removed.
class IPhysicsLevelJointBehavior : public virtual IPhysicsLevelBehavior {
public:
    static constexpr std::string_view PROPERTY_JOINTS = "physicsJoints";

    /// For `IDistanceJoint`, `IGearJoint`, `IPrismJoint`, `IPulleyJoint` or `ISpinJoint`.
    virtual std::shared_ptr<IPhysicsJoint> createJoint(const Type* type) const = 0;
    template <class Joint>
    std::shared_ptr<Joint> createJoint() const {
        return as<Joint>(createJoint(typeOf<Joint>()));
    }

    /// Both bodies must be in the world, which shares the joint's ownership until it ends.
    virtual void addJoint(IPhysicsJoint& joint) = 0;
    /// Does nothing for a joint that has already ended with one of its bodies.
    virtual void removeJoint(IPhysicsJoint& joint) = 0;
};

} // namespace kiv
