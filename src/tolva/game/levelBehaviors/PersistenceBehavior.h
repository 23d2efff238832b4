#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "tolva/game/levelBehaviors/ILevelCheckPointBehavior.h"

namespace kiv {
class GameObject;
class SceneGraphObjectEvent;
} // namespace kiv

namespace tolva {

class CheckPointEvent;

/// Carries progress over a death. It saves the game at each new checkpoint and then sends
/// `CheckPointEvent::CROSSED` on the level; in a level just loaded it puts the player at the last
/// checkpoint and shows the crossed ones as crossed.
class PersistenceBehavior final : public kiv::LevelBehaviorBase,
                                  public virtual ILevelCheckPointBehavior,
                                  public virtual kiv::IConfigurable {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    double checkPointElapsedTime() const override;

    /// Keys: `playerObjectTag` and `checkPointObjectTag`.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

private:
    void onObjectAdded(kiv::SceneGraphObjectEvent& event);
    void onObjectRemoved(kiv::SceneGraphObjectEvent& event);
    void onCrossed(CheckPointEvent& event);
    void placePlayer(kiv::GameObject& player);
    void restoreCheckPoint(kiv::GameObject& object);
    void save(const kiv::GameObject& checkPoint) const;

    unsigned _playerObjectTag = 0;
    unsigned _checkPointObjectTag = 0;
    /// The saved records that are still to be applied. After that the streaming keeps the state.
    ValueMap _objectStates;
    double _checkPointStartTime = 0;
};

} // namespace tolva
