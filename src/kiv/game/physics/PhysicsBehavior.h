#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IPersistent.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "kiv/game/physics/IPhysicsBehavior.h"

namespace kiv {

class IPhysicsLevelBehavior;

/// Puts a body into the world where its object stands, and from then on moves the object with the body.
class PhysicsBehavior final : public GameObjectBehaviorBase,
                              public virtual IPhysicsBehavior,
                              public virtual IConfigurable,
                              public virtual IPersistent,
                              public virtual IUpdateable {
public:
    using GameObjectBehaviorBase::GameObjectBehaviorBase;
    ~PhysicsBehavior() override;

    static const Type* configurationType();

    const std::shared_ptr<IPhysicsBody>& body() const override { return _body; }

    /// Takes a `PhysicsBehaviorConfiguration`, or a map of its fields.
    void configure(const Value& configuration) override;
    /// It is an error when the level has no active physics.
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void dispose() override;
    void update(double frameTime) override;

    /// A new map of `velocity` and `angularVelocity`. The pose is part of the object's own state.
    Value getState() const override;
    /// Moves the body to the object's pose. A missing velocity is zero.
    void restoreState(const Value& state) override;

private:
    void disownBody();

    std::shared_ptr<IPhysicsBody> _body;
    std::weak_ptr<IPhysicsLevelBehavior> _levelPhysics;
};

} // namespace kiv
