/*
 * Adds visibility and scene membership to a transform. Leaving the scene clears the graph pointer
 * and raises the generation together, so code that remembered the old generation can tell that
 * this life is over.
 */
#include "kiv/game/objects/SceneGraphObjectBase.h"

#include "kiv/game/objects/SceneGraphUtility.h"
#include "kiv/math/Geometry.h"

namespace kiv {

// A pooled object may have ended its last life hidden, so a missing `visible` means true here,
// while `restoreState` keeps the current value.
void SceneGraphObjectBase::initialize(const Value& state) {
    TransformObject::initialize(state);
    _visible = state.get("visible", true);
}

void SceneGraphObjectBase::dispose() {
    leaveScene();
    TransformObject::dispose();
}

Value SceneGraphObjectBase::getState() const {
    Value state = TransformObject::getState();
    state.set("visible", _visible);
    return state;
}

void SceneGraphObjectBase::restoreState(const Value& state) {
    TransformObject::restoreState(state);
    _visible = state.get("visible", _visible);
}

Rectangle SceneGraphObjectBase::getBounds(const Matrix&) const {
    throw Error("Not implemented");
}

Matrix SceneGraphObjectBase::worldTransform(const Matrix& parentMatrix, Point offset) const {
    return SceneGraphUtility::getConcatenatedTransform(parentMatrix, transform(), offset);
}

// `first` is a copy that the union widens in place.
Rectangle SceneGraphObjectBase::cover(Rectangle first, const Rectangle& second) {
    Geometry::unionRectangleWithRectangle(first, second);
    return first;
}

void SceneGraphObjectBase::leaveScene() {
    _sceneGraph = nullptr;
    ++_generation;
}

} // namespace kiv
