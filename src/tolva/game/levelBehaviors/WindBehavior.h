#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "tolva/game/levelBehaviors/HeightTable.h"

namespace platform {
class Sound;
}

namespace kiv {
class GameObject;
class IPhysicsBehavior;
class IPhysicsBody;
class SceneGraphObjectEvent;
class SoundPlayback;
} // namespace kiv

namespace tolva {

class IBlownObjectBehavior;

/// Blows sideways in zones of height. A tagged object answers through its `IBlownObjectBehavior`s, or if
/// it has none its body is pushed. The wind's sound follows its strength at the centre of the view.
class WindBehavior final : public kiv::LevelBehaviorBase,
                           public virtual kiv::IConfigurable,
                           public virtual kiv::IUpdateable {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    /// Positive toward +x.
    double getWindSpeed(double y) const { return _windSpeeds.interpolatedAt(y); }

    /// Keys: `blownObjectsTag`, `windSpeeds`, `windAccelerationMultiplier`, `windSound`,
    /// `soundVolumeChangeSpeed` and `maxSoundVolumeWindSpeed`.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    /// It is listed for as long as its object is in the scene.
    template <class Behavior>
    struct Blown {
        const kiv::GameObject* object;
        Behavior* behavior;
    };

    void onObjectAdded(kiv::SceneGraphObjectEvent& event);
    void onObjectRemoved(kiv::SceneGraphObjectEvent& event);
    void push(kiv::IPhysicsBody& body, double seconds) const;
    void updateSound(double windSpeed, double frameTime);
    void forgetSilencedSound();
    void stopSound(double fadeTime);

    HeightTable _windSpeeds;
    unsigned _blownObjectsTag = 0;
    double _windAccelerationMultiplier = 0;
    std::shared_ptr<Sound> _windSound;
    double _soundVolumeChangeSpeed = 0;
    int _maxSoundVolumeWindSpeed = 1;

    std::shared_ptr<kiv::SoundPlayback> _windSoundPlayback;
    std::vector<Blown<kiv::IPhysicsBehavior>> _blownPhysicsBehaviors;
    std::vector<Blown<IBlownObjectBehavior>> _blownObjectBehaviors;
};

} // namespace tolva
