/*
 * Keeps position, scale and rotation as the source and derives the matrix from them. A change only
 * marks the matrix as dirty, and the next read or update rebuilds it.
 */
#include "kiv/game/objects/TransformObject.h"

namespace kiv {

const Matrix& TransformObject::transform() const {
    updateTransform();
    return _transform;
}

void TransformObject::updateTransform() const {
    if (!_transformDirty)
        return;
    // With scale (2, 1), rotation 0 and position (5, 0), the point (1, 0) goes to (7, 0): the
    // position itself is not scaled.
    _transform = Matrix().rotate(_rotation).scale(_scale.x, _scale.y).translate(_position.x, _position.y);
    _transformDirty = false;
}

void TransformObject::initialize(const Value& state) {
    // Must come before the state is applied, since a missing key would otherwise keep a value from
    // an earlier use.
    _position = {};
    _scale = {1, 1};
    _rotation = 0;
    restoreTransform(state);
    updateTransform();
}

void TransformObject::update(double) {
    updateTransform();
}

void TransformObject::dispose() {
    removeAllEventListeners();
}

Value TransformObject::getState() const {
    return ValueMap{{"position", ValueMap{{"x", _position.x}, {"y", _position.y}}},
                    {"rotation", _rotation},
                    {"scale", ValueMap{{"x", _scale.x}, {"y", _scale.y}}}};
}

void TransformObject::restoreState(const Value& state) {
    restoreTransform(state);
}

void TransformObject::restoreTransform(const Value& state) {
    _transformDirty = true;
    _position = state.get("position", _position);
    _scale = state.get("scale", _scale);
    _rotation = state.get("rotation", _rotation);
}

} // namespace kiv
