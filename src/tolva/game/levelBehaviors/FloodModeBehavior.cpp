/*
 * Raises water through the level in flood games and ends itself once the level is won and the
 * water has dropped out of view below. The foreground holds the only copy of the water's height,
 * which is read back from it each frame. Loading the level places the water and finds the player,
 * her first sideways acceleration sets it rising, and crossing a checkpoint can make it hurry. Y
 * grows downward, so rising means a smaller y.
 */
#include "tolva/game/levelBehaviors/FloodModeBehavior.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/events/LevelEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "tolva/game/events/CheckPointEvent.h"
#include "tolva/game/events/JumpEvent.h"
#include "tolva/game/events/LevelStatusEvent.h"
#include "tolva/game/foregrounds/FloodForeground.h"
#include "tolva/game/levelBehaviors/LastCheckPoint.h"
#include "tolva/game/levelBehaviors/WaterSounds.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"
#include "tolva/models/entities/GameState.h"

#include <utility>

namespace tolva {

double FloodModeBehavior::waterPositionY() const {
    return _foreground ? _foreground->positionY() : 0;
}

void FloodModeBehavior::configure(const Value& configuration) {
    _startY = configuration.get<double>("startY");
    _checkPointOffsetY = configuration.get<double>("checkPointOffsetY");
    _catchUpSpeed = configuration.get<double>("catchUpSpeed");
    _speeds = HeightTable(configuration["speeds"], "speed");
    _playerObjectID = configuration.get<std::string>("playerObjectID");
    _playerSplashSound = kiv::ResourceManager::getSound(configuration.get<std::string>("playerSplashSound"));
    _playerSplashMinSpeed = configuration.get<int>("playerSplashMinSpeed");
    _playerSplashOffsetY = configuration.get<int>("playerSplashOffsetY");
    _foregroundConfig = configuration;
    _sounds = std::make_shared<WaterSounds>(configuration);
}

void FloodModeBehavior::activate(const Value& state) {
    // In other games the base class is not activated either, and no foreground or listener is
    // added.
    if (const auto game = findCurrentGame(); !game || !game->isFlood())
        return;
    LevelBehaviorBase::activate(state);

    _catchUpY.reset();
    _levelStarted = _levelWon = _playerInWater = false;
    _foreground = std::make_shared<FloodForeground>();
    _foreground->configure(_foregroundConfig);
    sceneGraph()->addForeground(_foreground);

    level()->addEventListener(kiv::LevelEvent::LOADED, this, &FloodModeBehavior::onLevelLoaded);
    level()->addEventListener(CheckPointEvent::CROSSED, this, &FloodModeBehavior::onCheckPointCrossed);
    level()->addEventListener(LevelStatusEvent::CHANGED, this, &FloodModeBehavior::onLevelStatusChanged);
    _sounds->start();
}

void FloodModeBehavior::deactivate() {
    _sounds->stop();
    level()->removeEventListeners(this);
    if (const auto player = _playerObject.lock())
        player->removeEventListeners(this);
    _playerObject.reset();
    _playerMovementBehavior.reset();
    if (const auto foreground = std::exchange(_foreground, nullptr))
        sceneGraph()->removeForeground(*foreground);
    LevelBehaviorBase::deactivate();
}

void FloodModeBehavior::update(double frameTime) {
    const auto player = _playerObject.lock();
    // The distance is positive while she is above the surface: water at 900 and a player at 700
    // give 200. Without a player there is none to pass on.
    _sounds->update(frameTime, player ? std::optional(waterPositionY() - player->y()) : std::nullopt);

    const auto movement = _playerMovementBehavior.lock();
    if (!_levelStarted) {
        // The water waits for her first sideways acceleration and starts to rise with the update
        // after the one that notices it.
        _levelStarted = movement && movement->movementAccelerationX() != 0;
        return;
    }

    rise(frameTime);
    if (movement)
        splashOnEntry(*movement, player->y());
    // The surface is below the view when its y exceeds the bottom edge, for example 1300 against
    // 1200. Before the win that does not matter, since the water may still catch up.
    if (_levelWon && waterPositionY() > sceneGraph()->camera()->viewPort().bottom())
        deactivate();
}

void FloodModeBehavior::rise(double frameTime) {
    const double waterY = waterPositionY();
    _speeds.follow(waterY);
    double speed = _speeds.steppedAt(waterY);
    if (_catchUpY) {
        // Catching up sets a minimum and never slows the water: a table speed of 80 stays 80 with
        // a catch-up speed of 50, while 30 becomes 50. The target is dropped once the surface is
        // above it, after which the table alone decides.
        speed = std::max(speed, _catchUpSpeed);
        if (waterY < *_catchUpY)
            _catchUpY.reset();
    }
    // At a height of 1000, a speed of 60 and a frame time of 0.5, the surface moves to 970.
    _foreground->setPositionY(waterY - speed * frameTime);
}

void FloodModeBehavior::splashOnEntry(const PlayerMovementBehavior& movement, double playerY) {
    // The old state is swapped out as the new one is stored, so the sound plays only in the frame
    // she enters, and only if she falls faster than the minimum. With an offset of 20 and water at
    // 510, a player at 500 counts as in the water.
    const bool wasInWater = std::exchange(_playerInWater, playerY + _playerSplashOffsetY > waterPositionY());
    if (_playerInWater && !wasInWater && movement.velocity().y > _playerSplashMinSpeed)
        kiv::SoundManager::playSoundEffect(_playerSplashSound);
}

void FloodModeBehavior::onLevelLoaded() {
    const auto checkPoint = findLastCheckPoint(*level());
    // After a checkpoint the water starts relative to it, so a positive offset puts the surface
    // below the checkpoint.
    _foreground->setPositionY(checkPoint ? checkPoint->position.y + _checkPointOffsetY : _startY);

    const auto player = sceneGraph()->getObject(_playerObjectID);
    if (!player)
        return;
    const auto movement = player->getBehaviorByType<PlayerMovementBehavior>();
    _playerObject = player;
    _playerMovementBehavior = {player, movement};
    // She may already be accelerating when the level has loaded, and then the water need not wait.
    _levelStarted = movement && movement->movementAccelerationX() != 0;
    player->addEventListener(JumpEvent::JUMP, this, &FloodModeBehavior::onPlayerJump);
}

void FloodModeBehavior::onCheckPointCrossed(const CheckPointEvent& event) {
    // A death would restart the water there, so a lead does not carry over a checkpoint either way.
    if (const auto checkPoint = sceneGraph()->getObject(event.checkPointID))
        _catchUpY = checkPoint->y() + _checkPointOffsetY;
}

void FloodModeBehavior::onLevelStatusChanged(const LevelStatusEvent& event) {
    if (event.status == LevelStatus::Won)
        _levelWon = true;
}

} // namespace tolva
