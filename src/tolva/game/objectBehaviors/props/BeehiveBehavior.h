#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IPersistent.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace platform {
class Sound;
}

namespace kiv {
class AnimationGraphic;
struct GameObjectSetup;
} // namespace kiv

namespace tolva {

/// Lets out a swarm when it first appears. While it is touched it shakes again and again, and each shake
/// sends an `ImpactEvent` on its object. The object's first animation shows the shake.
class BeehiveBehavior final : public BodyBehaviorBase,
                              public virtual kiv::IConfigurable,
                              public virtual kiv::IPersistent {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    /// An unknown `beeType` is an error.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    /// The bees live on.
    void deactivate() override;

    Value getState() const override;
    void restoreState(const Value&) override {}

private:
    void onContact(const kiv::Contact& contact) override;
    void spawnBees();

    std::shared_ptr<const kiv::GameObjectSetup> _beeType;
    int _minBees = 0;
    int _maxBees = 0;
    /// On each axis.
    int _maxBeeSpawnDistance = 0;
    Point _beeSpawnPosition;
    std::shared_ptr<Sound> _impactSound;

    std::shared_ptr<kiv::AnimationGraphic> _graphic;
};

} // namespace tolva
