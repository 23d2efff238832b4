/*
 * Reaches the scene through the game object and the level through the scene, so each lookup gives
 * null as soon as a link is missing. Activation only sets a flag, and disposal cuts the first
 * link.
 */
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"

#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"

namespace kiv {

IBehaviorOwner* GameObjectBehaviorBase::owner() const {
    return _gameObject;
}

LevelSceneGraph* GameObjectBehaviorBase::sceneGraph() const {
    return _gameObject ? _gameObject->sceneGraph() : nullptr;
}

Level* GameObjectBehaviorBase::level() const {
    const LevelSceneGraph* scene = sceneGraph();
    return scene ? scene->level() : nullptr;
}

void GameObjectBehaviorBase::activate(const Value&) {
    _active = true;
}

void GameObjectBehaviorBase::deactivate() {
    _active = false;
}

void GameObjectBehaviorBase::dispose() {
    _gameObject = nullptr;
}

} // namespace kiv
