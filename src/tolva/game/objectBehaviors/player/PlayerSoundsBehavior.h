#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "tolva/game/objectBehaviors/MaterialType.h"
#include "tolva/game/objectBehaviors/player/RunSpeed.h"

#include <map>

namespace platform {
class Sound;
}

namespace tolva {

class ContactEvent;

/// How the girl sounds on one material. Any sound may be left out.
struct MaterialSoundCollection {
    /// Played in turn.
    std::vector<std::shared_ptr<Sound>> stepSounds;
    std::shared_ptr<Sound> skidSound;
    std::shared_ptr<Sound> lightLandingSound;
    std::shared_ptr<Sound> mediumLandingSound;
    std::shared_ptr<Sound> heavyLandingSound;
    std::shared_ptr<Sound> jumpSound;
};

/// Plays the girl's steps, skids, jumps and landings, in the sounds of the ground that she last landed on.
/// The collection for `MaterialType::Other` is required, and serves every material that has none.
class PlayerSoundsBehavior final : public kiv::GameObjectBehaviorBase,
                                   public virtual kiv::IConfigurable,
                                   public virtual kiv::IUpdateable {
public:
    using GameObjectBehaviorBase::GameObjectBehaviorBase;

    /// Reads one entry of the configuration's `sounds`.
    static MaterialSoundCollection deserializeMaterialSounds(const Value& entry);

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    const MaterialSoundCollection& soundsOf(MaterialType material) const;
    void updateSteps(double frameTime);
    void updateSkid(const PlayerMovementBehavior& movement);

    void onJump();
    void onGroundContacted(const ContactEvent& event);

    std::map<MaterialType, MaterialSoundCollection> _sounds;
    int _normalSpeed = 0;
    double _normalStepSoundInterval = 0;
    int _minSkidSpeed = 0;
    int _mediumLandingSpeed = 0;
    int _heavyLandingSpeed = 0;

    std::weak_ptr<PlayerMovementBehavior> _movement;
    /// One of `_sounds`.
    const MaterialSoundCollection* _currentSounds = nullptr;
    RunSpeed _runSpeed;
    double _timeSinceStepSound = 0;
    std::size_t _stepSoundIndex = 0;
    bool _skidding = false;
};

} // namespace tolva
