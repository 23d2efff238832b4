/*
 * Keeps up to four looks and has one of them as a child at a time, chosen from the pointer, press,
 * focus and enabled flags. `assemble` takes the looks out of the artwork, shows the fitting one
 * and registers the listeners. The pointer and focus handlers then update a flag and call
 * `updateState`, which leads through `showLook` to `setCurrentState`. The release is awaited on
 * the stage, so it is noticed even when the pointer has left the button.
 */
#include "kiv/ui/controls/Button.h"

#include "platform/display/PropertyTable.h"
#include "platform/display/Stage.h"
#include "platform/input/FocusEvent.h"
#include "platform/input/MouseEvent.h"

namespace kiv {
namespace {

constexpr double DEFAULT_HIT_AREA_SIZE = 100;

constexpr Property<Button> PROPERTIES[] = {
    property<Button, &Button::enabled, &Button::setEnabled>("enabled"),
    property<Button, &Button::upOnMouseOut, &Button::setUpOnMouseOut>("upOnMouseOut"),
    property<Button, &Button::currentState, &Button::setCurrentState>("currentState"),
};

std::shared_ptr<Sprite> createDefaultHitArea() {
    auto area = std::make_shared<Sprite>();
    area->graphics().beginFill(0);
    // The size only has to be above zero, as `resize` stretches the square to the up state.
    area->graphics().drawRect(0, 0, DEFAULT_HIT_AREA_SIZE, DEFAULT_HIT_AREA_SIZE);
    return area;
}

} // namespace

Button::Button(const Symbol& symbol) : Sprite(symbol) {
    assemble();
}

Button::Button(const std::vector<std::shared_ptr<DisplayObject>>& artwork) {
    for (const auto& child : artwork)
        addChild(child);
    assemble();
}

void Button::assemble() {
    setMouseChildren(false);
    setButtonMode(true);

    _hitAreaBoundingBox = getChildByName("hitAreaBoundingBox");
    setHitArea(_hitAreaBoundingBox ? _hitAreaBoundingBox : createDefaultHitArea());
    hitArea()->setVisible(false);
    if (!_hitAreaBoundingBox)
        addChild(hitArea());

    _looks = {removeChild(requireChild("upState")), initializeState("overState"),
              initializeState("downState"), initializeState("disabledState")};
    // Called directly because an override of `updateState` in a subclass would not run during this
    // constructor.
    showLook(_looks);
    resize();

    // These two handlers are virtual, and a call through a member pointer still reaches the
    // override, such as the one in `CheckBox`.
    addEventListener(Event::ADDED_TO_STAGE, this, &Button::onAddedToStage);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &Button::onRemovedFromStage);
    addEventListener(MouseEvent::ROLL_OVER, this, &Button::onRollOver);
    addEventListener(MouseEvent::ROLL_OUT, this, &Button::onRollOut);
    addEventListener(MouseEvent::MOUSE_MOVE, this, &Button::takeFocusFromPointer);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &Button::onMouseDown);
    addEventListener(FocusEvent::FOCUS_IN, this, &Button::onFocusIn);
    addEventListener(FocusEvent::FOCUS_OUT, this, &Button::onFocusOut);
}

std::shared_ptr<DisplayObject> Button::initializeState(std::string_view name) {
    auto state = getChildByName(name);
    // The current look has to stay in the tree: `setCurrentState` returns early for the same
    // object and would not add it back.
    if (state && state != _currentState)
        removeChild(state);
    return state;
}

void Button::setCurrentState(std::shared_ptr<DisplayObject> state) {
    if (state == _currentState)
        return;
    // A look that has meanwhile been given another parent is left there.
    if (_currentState && _currentState->parent() == this)
        removeChild(_currentState);
    _currentState = std::move(state);
    if (_currentState)
        addChild(_currentState);
}

void Button::setEnabled(bool enabled) {
    // The flag has to change first, since `showLook` reads it through `enabled()`.
    setMouseEnabled(enabled);
    updateState();
}

void Button::resize() {
    if (_hitAreaBoundingBox)
        return;
    // Measures the up state even while another look is shown, so the area that takes the pointer
    // does not vary with the look.
    hitArea()->setWidth(_looks.up->width());
    hitArea()->setHeight(_looks.up->height());
}

std::optional<Value> Button::getProperty(std::string_view name) const {
    for (const auto& look : {_looks.up, _looks.over, _looks.down, _looks.disabled}) {
        if (look && look->name() == name)
            return Value(look);
    }
    if (name == "mouseIsOver")
        return _mouseIsOver;
    if (name == "mouseIsDown")
        return _mouseIsDown;
    if (name == "hasFocus")
        return _hasFocus;
    const auto own = readProperty<Button>(PROPERTIES, *this, name);
    return own ? own : Sprite::getProperty(name);
}

bool Button::setProperty(std::string_view name, const Value& value) {
    return writeProperty<Button>(PROPERTIES, *this, name, value) || Sprite::setProperty(name, value);
}

void Button::showLook(const Looks& looks) {
    // With `_upOnMouseOut` off, a press holds after the pointer has left, until the button is
    // released. Below, disabled comes before everything else, and focus beats a press, so a
    // focused button shows its over look even while pressed. Hovering alone counts only for a
    // button outside the focus order.
    const bool pressed = _mouseIsDown && (_mouseIsOver || !_upOnMouseOut);
    std::shared_ptr<DisplayObject> look;
    if (!enabled())
        look = looks.disabled;
    else if (pressed && !_hasFocus)
        look = looks.down;
    else if (_hasFocus || (_mouseIsOver && !isInFocusOrder()))
        look = looks.over;
    setCurrentState(look ? look : looks.up);
}

void Button::updateState() {
    showLook(_looks);
}

void Button::onAddedToStage() {
    // A button that left the stage while pressed has lost its release listener, so old flags could
    // otherwise stay set when it returns.
    _mouseIsOver = _mouseIsDown = _hasFocus = false;
    updateState();
}

void Button::onRemovedFromStage() {
    // The stage is still reachable during this event. Without the removal, a button taken away in
    // mid-press would go on listening to it.
    stage()->removeEventListener(MouseEvent::MOUSE_UP, this, &Button::onStageMouseUp);
}

// Dragging a press out of the button and back in sets the flag again, because `_mouseIsDown` is
// still set.
void Button::onRollOver(const MouseEvent& event) {
    // A drag that began elsewhere cannot end in a click here.
    _mouseIsOver = !event.buttonDown || _mouseIsDown;
    updateState();
}

void Button::onRollOut() {
    _mouseIsOver = false;
    updateState();
}

void Button::onMouseDown() {
    if (!stage())
        return;
    _mouseIsDown = true;
    stage()->addEventListener(MouseEvent::MOUSE_UP, this, &Button::onStageMouseUp);
    updateState();
}

void Button::onStageMouseUp() {
    _mouseIsDown = false;
    // Another listener to the same release may already have taken the button off the stage.
    if (stage())
        stage()->removeEventListener(MouseEvent::MOUSE_UP, this, &Button::onStageMouseUp);
    updateState();
}

void Button::onFocusIn() {
    _hasFocus = true;
    updateState();
}

void Button::onFocusOut() {
    _hasFocus = false;
    updateState();
}

} // namespace kiv
