/*
 * Keeps a behaviour's active flag and its link to the level, through which the scene graph is
 * reached. Disposing cuts the link but leaves the flag as it is.
 */
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"

#include "kiv/game/levels/Level.h"

namespace kiv {

IBehaviorOwner* LevelBehaviorBase::owner() const {
    return _level;
}

LevelSceneGraph* LevelBehaviorBase::sceneGraph() const {
    return _level ? _level->sceneGraph() : nullptr;
}

void LevelBehaviorBase::activate(const Value&) {
    _active = true;
}

void LevelBehaviorBase::deactivate() {
    _active = false;
}

void LevelBehaviorBase::dispose() {
    _level = nullptr;
}

Value LevelBehaviorBase::getState() const {
    return ValueMap{{"active", _active}};
}

void LevelBehaviorBase::restoreState(const Value& state) {
    // A state without the key counts as inactive.
    _active = state.get("active", false);
}

} // namespace kiv
