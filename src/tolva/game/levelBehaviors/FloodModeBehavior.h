#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "kiv/game/objects/GameObject.h"
#include "tolva/game/levelBehaviors/HeightTable.h"
#include "tolva/game/levelBehaviors/IFloodModeBehavior.h"

namespace platform {
class Sound;
}

namespace tolva {

class CheckPointEvent;
class FloodForeground;
class LevelStatusEvent;
class PlayerMovementBehavior;
class WaterSounds;

/// Raises the water behind the girl from her first move on, and hurries it after each checkpoint. In any
/// game but a flood game it switches itself off as it is activated.
class FloodModeBehavior final : public kiv::LevelBehaviorBase,
                                public virtual IFloodModeBehavior,
                                public virtual kiv::IConfigurable,
                                public virtual kiv::IUpdateable {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    /// 0 while there is no water.
    double waterPositionY() const override;

    /// The same record configures the `FloodForeground` and the `WaterSounds`.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    void rise(double frameTime);
    void splashOnEntry(const PlayerMovementBehavior& movement, double playerY);

    void onLevelLoaded();
    void onPlayerJump() { _levelStarted = true; }
    void onCheckPointCrossed(const CheckPointEvent& event);
    void onLevelStatusChanged(const LevelStatusEvent& event);

    double _startY = 0;
    double _checkPointOffsetY = 0;
    double _catchUpSpeed = 0;
    HeightTable _speeds;
    Value _foregroundConfig;
    std::string _playerObjectID;
    std::shared_ptr<Sound> _playerSplashSound;
    int _playerSplashMinSpeed = 0;
    int _playerSplashOffsetY = 0;

    std::shared_ptr<FloodForeground> _foreground;
    std::shared_ptr<WaterSounds> _sounds;
    kiv::GameObjectRef _playerObject;
    kiv::SceneRef<PlayerMovementBehavior> _playerMovementBehavior;
    /// Where the running catch-up ends.
    std::optional<double> _catchUpY;
    bool _levelStarted = false;
    bool _levelWon = false;
    bool _playerInWater = false;
};

} // namespace tolva
