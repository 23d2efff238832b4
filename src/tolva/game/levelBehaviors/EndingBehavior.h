#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "kiv/game/objects/GameObject.h"
#include "tolva/game/levelBehaviors/EndingStatus.h"

#include <map>

namespace platform {
class Sound;
}

namespace kiv {
class ICamera;
class IPhysicsBody;
class IPhysicsLevelBehavior;
class SceneGraphObjectEvent;
struct CameraSetup;
} // namespace kiv

namespace tolva {

class EndingAnimationBehavior;
class ILevelStatusBehavior;
class PlayerGraphicBehavior;
class PlayerMovementBehavior;

/// Takes the girl over once she has won: lands her upside down on the moon, walks her through the scene
/// there, and drops her off with her parachute. Then it sends `LevelEndEvent` on the level.
class EndingBehavior final : public kiv::LevelBehaviorBase,
                             public virtual kiv::IConfigurable,
                             public virtual kiv::IUpdateable {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    EndingStatus status() const { return _status; }

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    /// What happens at one frame of the scene.
    struct Cue {
        struct Animation {
            /// None gives the choice back to her.
            std::optional<std::string> animationID;
            double frameRate = 1;
        };

        std::optional<Animation> animation;
        std::shared_ptr<Sound> sound;
    };

    /// Good while `_player` is.
    struct PlayerParts {
        std::shared_ptr<kiv::IPhysicsBody> body;
        std::shared_ptr<PlayerMovementBehavior> movement;
        std::shared_ptr<PlayerGraphicBehavior> graphic;
    };

    void enter(EndingStatus status);
    bool spinDelayHasPassed() const;

    void beginApproach();
    void beginApproachSpin();
    void endApproachSpin();
    void followAnimation(double frameTime);
    void playCue(const Cue& cue) const;
    void beginReturn();
    void beginReturnSpin();
    void endReturnSpin();

    void onObjectAdded(kiv::SceneGraphObjectEvent& event);
    void installEndingCamera();
    void restoreLevelCamera();
    void stopListeningForContact();
    void onApproachContact();

    std::string _playerObjectID;
    double _playerSpinDelay = 0;
    double _playerAngularVelocity = 0;
    double _playerFallEndX = 0;
    std::string _playerParachuteBehaviorID;
    std::string _endingAnimationID;
    std::map<int, Cue> _cues;
    std::shared_ptr<const kiv::CameraSetup> _cameraSetup;
    /// Made and configured with the level, so that the win, which makes nothing else, need not.
    std::shared_ptr<kiv::ICamera> _endingCamera;

    EndingStatus _status = EndingStatus::NotStarted;
    /// The level's clock when that status began.
    double _startTime = 0;
    std::weak_ptr<ILevelStatusBehavior> _levelStatus;
    std::weak_ptr<kiv::IPhysicsLevelBehavior> _physics;
    kiv::GameObjectRef _player;
    PlayerParts _parts;
    kiv::SceneRef<EndingAnimationBehavior> _animation;
    /// Set aside, and still tracking her, while the ending's own is in place.
    std::shared_ptr<kiv::ICamera> _levelCamera;
};

} // namespace tolva
