#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"

namespace platform {
class Sound;
}

namespace kiv {

class IPhysicsBody;
class IPhysicsLevelBehavior;
struct Contact;
struct EffectSetup;

/// Lets the first game object that touches this one collect it; the shapes' masks decide who can. It
/// comes after the object's physics behaviour.
class PickUpBehaviorBase : public GameObjectBehaviorBase, public virtual IConfigurable {
public:
    using GameObjectBehaviorBase::GameObjectBehaviorBase;

    /// Reads `pickUpSound`, `pickUpEffect` and the effect's offset `pickUpEffectPosition`, all optional.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

protected:
    /// What collecting does. Called once, after the effect and the sound and before the object is removed.
    virtual void applyPickUp(GameObject& collector);

private:
    void onContact(const Contact& contact);
    void stopListening();

    std::shared_ptr<Sound> _sound;
    std::shared_ptr<const EffectSetup> _effect;
    Point _effectOffset;
    std::weak_ptr<IPhysicsLevelBehavior> _levelPhysics;
    std::shared_ptr<IPhysicsBody> _body;
};

} // namespace kiv
