#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "tolva/Prelude.h"

namespace platform {
class Sound;
}

namespace kiv {
class SceneGraphObjectEvent;
class SoundPlayback;
} // namespace kiv

namespace tolva {

class ImpactEvent;

enum class BeeStatus {
    /// Chasing whoever brushed the hive.
    Attacking,
    /// Circling the hive.
    Flying,
};

/// A harmless bee without a body. It circles its hive, chases whoever brushes that for a few seconds, and
/// buzzes louder the nearer the player is. At rotation 0 it flies down the screen.
class BeeBehavior final : public kiv::GameObjectBehaviorBase,
                          public virtual kiv::IConfigurable,
                          public virtual kiv::IPersistent,
                          public virtual kiv::IUpdateable {
public:
    using GameObjectBehaviorBase::GameObjectBehaviorBase;

    BeeStatus status() const { return _attack ? BeeStatus::Attacking : BeeStatus::Flying; }

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

    /// An attack is not kept.
    Value getState() const override;
    /// Keys: `hivePosition`, and either the `hive` itself or the `hiveID` of one that may come later.
    void restoreState(const Value& state) override;

private:
    /// How it flies and sounds in one status.
    struct Mood {
        int speed = 0;
        double turnSpeed = 0;
        double volume = 0;
    };

    struct Attack {
        kiv::GameObjectRef target;
        /// From the target's position to its middle.
        Point offset;
        double duration = 0;
    };

    const Mood& mood() const { return _attack ? _attacking : _flying; }
    void updateVelocity();
    void turnTowards(Point goal, double frameTime);

    void startSound();
    double targetVolume() const;
    void updateSoundVolume(double frameTime);

    /// With null, the bee waits for an object of the hive's id.
    void bindTo(const std::shared_ptr<kiv::GameObject>& hive);
    void unbind();

    void onHiveImpacted(const ImpactEvent& event);
    void onHiveRemovedFromSceneGraph();
    void onSceneGraphObjectAdded(const kiv::SceneGraphObjectEvent& event);

    Mood _flying;
    Mood _attacking;
    double _minAttackDuration = 0;
    double _maxAttackDuration = 0;
    std::shared_ptr<Sound> _sound;
    std::string _soundTargetObjectID;
    int _minSoundDistance = 0;
    int _maxSoundDistance = 0;
    double _maxSoundVolumeChangeRate = 0;

    Point _velocity;
    std::optional<Attack> _attack;
    double _statusTime = 0;
    kiv::GameObjectRef _hive;
    std::optional<std::string> _hiveID;
    Point _hivePosition;
    kiv::GameObjectRef _soundTargetObject;
    std::shared_ptr<kiv::SoundPlayback> _soundPlayback;
};

} // namespace tolva
