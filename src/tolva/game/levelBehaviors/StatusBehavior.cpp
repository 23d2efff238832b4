/*
 * Runs a small state machine each update: Active turns to Won or Lost, and Won to Ended. Player,
 * body and flood are looked up once the level has loaded and are held weakly, so each use first
 * checks that they still exist. Heights grow downwards, so winning means a y below its limit.
 */
#include "tolva/game/levelBehaviors/StatusBehavior.h"

#include "kiv/game/events/LevelEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/game/physics/IPhysicsBody.h"
#include "tolva/game/events/LevelStatusEvent.h"
#include "tolva/game/levelBehaviors/IFloodModeBehavior.h"

#include <limits>
#include <utility>

namespace tolva {

void StatusBehavior::configure(const Value& configuration) {
    // The limits are compared with strict < and >, so no finite value passes an infinite one.
    constexpr double never = std::numeric_limits<double>::infinity();
    _playerObjectTypeID = configuration.get<std::string>("playerObjectTypeID");
    _playerMaxVelocityY = configuration.get("playerMaxVelocityY", never);
    _playerWinY = configuration.get("playerWinY", -never);
    _playerEndY = configuration.get("playerEndY", never);
}

void StatusBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    level()->addEventListener(kiv::LevelEvent::LOADED, this, &StatusBehavior::onLevelLoaded);
    _status = LevelStatus::Active;
}

void StatusBehavior::deactivate() {
    level()->removeEventListeners(this);
    _player.reset();
    _playerBody.reset();
    _flood.reset();
    LevelBehaviorBase::deactivate();
}

void StatusBehavior::onLevelLoaded() {
    level()->removeEventListeners(this);
    const auto player = sceneGraph()->getFirstObjectByType(_playerObjectTypeID);
    _player = player;
    if (const auto physics = player ? player->getBehaviorByType<kiv::IPhysicsBehavior>() : nullptr)
        _playerBody = physics->body();
    _flood = level()->getBehaviorByType<IFloodModeBehavior>();
}

void StatusBehavior::update(double) {
    // A flood found inactive is forgotten, so it cannot drown the player later even if it starts
    // again.
    if (const auto flood = _flood.lock(); flood && !flood->active())
        _flood.reset();

    const auto player = _player.lock();
    const LevelStatus status = player ? nextStatus(*player) : _status;
    // Stored before the event goes out, so a listener that asks `status()` gets the new value.
    if (std::exchange(_status, status) != status)
        level()->dispatchEvent(LevelStatusEvent(LevelStatusEvent::CHANGED, status));
}

LevelStatus StatusBehavior::nextStatus(const kiv::GameObject& player) const {
    // The order settles ties. With a win limit of 100, a player at 90 and water at 80, she has
    // won, because her height is tested before the water.
    if (_status == LevelStatus::Active) {
        if (fallsTooFast())
            return LevelStatus::Lost;
        if (player.y() < _playerWinY)
            return LevelStatus::Won;
        if (isUnderWater(player))
            return LevelStatus::Lost;
    }
    // A win ends once the player is below this limit. Lost and Ended have no way out but
    // `activate`.
    if (_status == LevelStatus::Won && player.y() > _playerEndY)
        return LevelStatus::Ended;
    return _status;
}

bool StatusBehavior::fallsTooFast() const {
    const auto body = _playerBody.lock();
    return body && body->velocity().y > _playerMaxVelocityY;
}

bool StatusBehavior::isUnderWater(const kiv::GameObject& player) const {
    const auto flood = _flood.lock();
    return flood && player.y() >= flood->waterPositionY();
}

} // namespace tolva
