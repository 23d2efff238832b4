#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "kiv/game/objects/GameObject.h"
#include "tolva/game/levelBehaviors/ILevelStatusBehavior.h"

namespace kiv {
class IPhysicsBody;
}

namespace tolva {

class IFloodModeBehavior;

/// Watches the player's fall and height, and the water, to decide how the level ends. Sends
/// `LevelStatusEvent::CHANGED` on the level.
class StatusBehavior final : public kiv::LevelBehaviorBase,
                             public virtual ILevelStatusBehavior,
                             public virtual kiv::IConfigurable,
                             public virtual kiv::IUpdateable {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    LevelStatus status() const override { return _status; }

    /// Keys: `playerObjectTypeID`, and the limits `playerMaxVelocityY`, `playerWinY` and `playerEndY`.
    /// A limit that is left out is never reached.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    void onLevelLoaded();
    LevelStatus nextStatus(const kiv::GameObject& player) const;
    bool fallsTooFast() const;
    bool isUnderWater(const kiv::GameObject& player) const;

    LevelStatus _status = LevelStatus::Active;
    std::string _playerObjectTypeID;
    double _playerMaxVelocityY = 0;
    double _playerWinY = 0;
    double _playerEndY = 0;
    kiv::GameObjectRef _player;
    std::weak_ptr<kiv::IPhysicsBody> _playerBody;
    std::weak_ptr<IFloodModeBehavior> _flood;
};

} // namespace tolva
