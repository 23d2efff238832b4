/*
 * Ties the saved game to a level through events. Objects entering the scene graph are sorted by
 * tag: the player is moved to the last checkpoint, while a checkpoint takes its saved state and,
 * if still uncrossed, is listened to. A crossing then runs in a fixed order: stop listening, save,
 * restart the clock, announce it on the level, free resources. The tags from `configure` have to
 * be set before objects arrive.
 */
#include "tolva/game/levelBehaviors/PersistenceBehavior.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/events/PositionEvent.h"
#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/models/IGameStateStorageModel.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/game/physics/IPhysicsBody.h"
#include "kiv/mvc/ModelManager.h"
#include "platform/display/Stage.h"
#include "platform/system/Application.h"
#include "tolva/game/events/CheckPointEvent.h"
#include "tolva/game/levelBehaviors/LastCheckPoint.h"
#include "tolva/game/objectBehaviors/level/CheckPointBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"
#include "tolva/models/IAnalyticsModel.h"
#include "tolva/models/IGameModel.h"
#include "tolva/models/entities/GameState.h"

namespace tolva {

namespace {

using kiv::SceneGraphObjectEvent;

/// After the camera, which must already follow the player when she is moved.
constexpr int OBJECT_ADDED_PRIORITY = -1;

} // namespace

// Counts from activation or from the latest crossing, on the level's own clock. With crossings at
// 40 and 95 seconds, the second one is saved with 55.
double PersistenceBehavior::checkPointElapsedTime() const {
    return level()->elapsedTime().totalSeconds - _checkPointStartTime;
}

void PersistenceBehavior::configure(const Value& configuration) {
    _playerObjectTag = configuration.get<unsigned>("playerObjectTag");
    _checkPointObjectTag = configuration.get<unsigned>("checkPointObjectTag");
}

void PersistenceBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    sceneGraph()->addEventListener(SceneGraphObjectEvent::OBJECT_ADDED, this,
                                   &PersistenceBehavior::onObjectAdded, {.priority = OBJECT_ADDED_PRIORITY});
    const auto game = findCurrentGame();
    // Without a current game, or when its records are not a map, this starts empty and checkpoints
    // keep the state they were created with.
    _objectStates = game && game->objectStates.isMap() ? game->objectStates.map() : ValueMap();
    _checkPointStartTime = level()->elapsedTime().totalSeconds;
}

void PersistenceBehavior::deactivate() {
    for (const auto& checkPoint : sceneGraph()->getObjectsByTag(_checkPointObjectTag))
        checkPoint->removeEventListeners(this);
    sceneGraph()->removeEventListeners(this);
    LevelBehaviorBase::deactivate();
}

void PersistenceBehavior::onObjectAdded(SceneGraphObjectEvent& event) {
    kiv::GameObject* object = event.gameObject();
    if (object && object->hasAnyTag(_playerObjectTag))
        placePlayer(*object);
    else if (object && object->hasAnyTag(_checkPointObjectTag))
        restoreCheckPoint(*object);
}

void PersistenceBehavior::onObjectRemoved(SceneGraphObjectEvent& event) {
    event.object->removeEventListeners(this);
}

void PersistenceBehavior::placePlayer(kiv::GameObject& player) {
    const auto checkPoint = findLastCheckPoint(*level());
    if (!checkPoint)
        return;

    const Point position = checkPoint->position + checkPoint->playerSpawnOffset;
    // Sent before the move, so listeners can still read the old position from the player and get
    // the new one from the event.
    player.dispatchEvent(kiv::PositionEvent(kiv::PositionEvent::REPOSITIONED, position));
    player.setPosition(position);
    // The body holds a position of its own, which has to be moved along with the object's.
    if (const auto physics = player.getBehaviorByType<kiv::IPhysicsBehavior>())
        physics->body()->setPosition(position);
    if (const auto movement = player.getBehaviorByType<PlayerMovementBehavior>())
        movement->setLookDirectionX(checkPoint->playerSpawnDirection);
    sceneGraph()->camera()->reposition();
}

void PersistenceBehavior::restoreCheckPoint(kiv::GameObject& object) {
    const auto checkPoint = object.getBehaviorByType<CheckPointBehavior>();
    if (!checkPoint || !object.id())
        return;

    // The record comes from a file. Only the checkpoint's own entry is taken from it, so that a damaged
    // one cannot move the object or switch its body off.
    if (const Value* record = _objectStates.find(*object.id())) {
        const Value entry = (*record)["behaviors"][checkPoint->id()];
        // A missing or wrongly typed flag leaves the checkpoint as it is. The record is dropped
        // below in either case, so it is tried once.
        if (entry["crossed"].kind() == Value::Kind::Flag)
            checkPoint->restoreState(entry);
        _objectStates.erase(*object.id());
    }

    // A crossed checkpoint gets no listener, so it cannot cause a second save. An uncrossed one
    // that leaves and comes back is attached afresh here.
    if (!checkPoint->crossed()) {
        object.addEventListener(CheckPointEvent::CROSSED, this, &PersistenceBehavior::onCrossed);
        object.addEventListener(SceneGraphObjectEvent::REMOVED_FROM_SCENE_GRAPH, this,
                                &PersistenceBehavior::onObjectRemoved);
    }
}

void PersistenceBehavior::onCrossed(CheckPointEvent& event) {
    const auto checkPoint = sceneGraph()->getObject(event.checkPointID);
    checkPoint->removeEventListeners(this);
    // Has to come before the clock restarts below, because `save` reads the time taken to get
    // here.
    save(*checkPoint);
    _checkPointStartTime = level()->elapsedTime().totalSeconds;

    // Taken before the dispatch, so the clean-up below still has this scene graph whatever
    // listeners do to the level.
    const auto scene = share(sceneGraph());
    level()->dispatchEvent(CheckPointEvent(CheckPointEvent::CROSSED, event.checkPointID));

    // She is unlikely to go back down, so this is the moment to free what was left behind.
    scene->drawContext()->garbageCollect();
    scene->garbageCollect();
    Application::current().stage().collectTextures();
}

void PersistenceBehavior::save(const kiv::GameObject& checkPoint) const {
    const auto game = findCurrentGame();
    if (!game)
        return;

    const auto gameModel = kiv::ModelManager::getModel<IGameModel>();
    const std::string& id = *checkPoint.id();
    // Time and deaths are read before `saveCheckPoint` can change the model, so the analytics get
    // the figures of the stretch that ends here.
    const double time = checkPointElapsedTime();
    const int deaths = gameModel->currentCheckPointDeaths();
    // Stores just the `behaviors` part, in the shape that `restoreCheckPoint` reads back.
    gameModel->saveCheckPoint(id, ValueMap{{"behaviors", checkPoint.getState()["behaviors"]}}, time);
    kiv::ModelManager::getModel<kiv::IGameStateStorageModel>()->saveGame(game);
    if (const auto analytics = kiv::ModelManager::getModel<IAnalyticsModel>())
        analytics->logCheckPoint(game->type, id, time, deaths);
}

} // namespace tolva
