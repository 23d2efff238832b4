/*
 * Ties a graphic's life to its draw context: it listens for resizes from `initialize` to
 * `deinitialize` and passes them on to the subclass through `onDrawContextResize`. It also saves
 * and restores the appearance next to the transform, and combines the graphic's own matrix and
 * tint with the parent's for drawing. The draw context has to be set before `initialize`, and it
 * is kept by `deinitialize`, so the graphic can be initialised again.
 */
#include "kiv/game/graphics/GraphicBase.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/objects/SceneGraphUtility.h"
#include "kiv/serialization/ObjectSerializationUtility.h"

namespace kiv {

void GraphicBase::initialize(const Value& state) {
    if (!_drawContext)
        throw Error("Draw context has not been set");

    TransformObject::initialize(state);
    if (!state.isNull())
        restoreAppearance(state);
    _initialized = true;
    _drawContext->addEventListener(Event::RESIZE, this, &GraphicBase::onResize);
}

void GraphicBase::deinitialize() {
    _initialized = false;
    if (_drawContext)
        _drawContext->removeEventListener(Event::RESIZE, this, &GraphicBase::onResize);
}

void GraphicBase::dispose() {
    // The virtual call lets a subclass give back its renderers, and it needs `_drawContext` to
    // remove the listener, so the context is dropped only afterwards.
    if (_initialized)
        deinitialize();
    _drawContext = nullptr;
    _parent = nullptr;
    TransformObject::dispose();
}

void GraphicBase::onResize() {
    // An earlier listener may have deinitialised the graphic during this very delivery.
    if (_initialized)
        onDrawContextResize();
}

Value GraphicBase::getState() const {
    Value state = TransformObject::getState();
    state.set("visible", _visible);
    state.set("blendMode", _blendMode);
    state.set("colorTransform", ObjectSerializationUtility::serializeColorTransform(_colorTransform));
    return state;
}

void GraphicBase::restoreState(const Value& state) {
    TransformObject::restoreState(state);
    restoreAppearance(state);
}

// A key missing from the state resets its field to visible, normal blending or no tint; it does
// not keep the present value.
void GraphicBase::restoreAppearance(const Value& state) {
    _visible = state.get("visible", true);
    _blendMode = state.get("blendMode", std::string(NORMAL_BLEND_MODE));
    _colorTransform = state.find<ColorTransform>("colorTransform");
}

Rectangle GraphicBase::getBounds(const Matrix&) const {
    throw Error("Not implemented");
}

void GraphicBase::announceResize() {
    dispatchEvent(Event(Event::RESIZE));
}

Matrix GraphicBase::worldTransform(const Matrix& parentMatrix, Point offset) const {
    return SceneGraphUtility::getConcatenatedTransform(parentMatrix, transform(), offset);
}

OptionalColorTransform
GraphicBase::worldColorTransform(const OptionalColorTransform& parentColorTransform) const {
    return SceneGraphUtility::getConcatenatedColorTransform(parentColorTransform, _colorTransform);
}

Rectangle GraphicBase::emptyBounds(const Matrix& parentMatrix) const {
    // With a parent matrix that only moves by (100, 50) and an unscaled graphic at (10, 5), the
    // box lies at (110, 55).
    const Matrix matrix = worldTransform(parentMatrix);
    return {matrix.tx, matrix.ty};
}

} // namespace kiv
