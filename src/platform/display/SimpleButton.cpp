/*
 * Keeps three pieces of input state, set by the button's own listeners, and derives from them
 * which look is on show. Mouse and touch events change `_hovered`, `_pressed` and `_fingers`;
 * `currentState` reads these together with the stage's focus each time it is asked, so no look is
 * stored that could go stale. `parts` passes the chosen look on, while `covers` leaves the looks
 * aside and tests the hit area.
 */
#include "platform/display/SimpleButton.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform {

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                           std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hitTest)
    : _upState(std::move(up)), _overState(std::move(over)), _downState(std::move(down)),
      _hitTestState(std::move(hitTest)) {
    for (const auto type :
         {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP})
        addEventListener(type, this, &SimpleButton::onMouse);
    for (const auto type : {TouchEvent::TOUCH_ROLL_OVER, TouchEvent::TOUCH_ROLL_OUT})
        addEventListener(type, this, &SimpleButton::onTouch);
    addEventListener(MouseEvent::MOUSE_MOVE, this, &SimpleButton::takeFocusFromPointer);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &SimpleButton::onRemovedFromStage);
}

// The sprite is a temporary that only builds the artwork; the shared pointers keep the four
// objects alive once it is gone.
SimpleButton::SimpleButton(const Symbol& symbol) : SimpleButton() {
    const Sprite states(symbol);
    _symbol = &symbol;
    _upState = states.requireChild("upState");
    _overState = states.getChildByName("overState");
    _downState = states.getChildByName("downState");
    _hitTestState = states.getChildByName("hitTestState");
}

// A held button without a down look falls through to the over look, and without that to the up
// look.
const std::shared_ptr<DisplayObject>& SimpleButton::currentState() const {
    const bool held = _pressed || _fingers > 0;
    if (held && _downState)
        return _downState;
    const bool focused = stage() && stage()->focus() == this;
    // In a button that is in the focus order, hovering alone does not bring the over look: it
    // takes a hold or the focus.
    const bool hovered = _hovered && !isInFocusOrder();
    return (held || hovered || focused) && _overState ? _overState : _upState;
}

std::optional<Value> SimpleButton::getProperty(std::string_view name) const {
    if (name == "upState")
        return Value(_upState);
    if (name == "overState")
        return Value(_overState);
    if (name == "downState")
        return Value(_downState);
    if (name == "hitTestState")
        return Value(_hitTestState);
    return InteractiveObject::getProperty(name);
}

// The span points at the member itself, not at a copy, so it must not outlive the button.
std::span<const std::shared_ptr<DisplayObject>> SimpleButton::parts() const {
    const auto& state = currentState();
    return {&state, state ? 1U : 0U};
}

bool SimpleButton::covers(Point point) const {
    const auto& area = _hitTestState ? _hitTestState : _upState;
    const auto local = area ? area->parentToLocal(point) : std::nullopt;
    return local && area->covers(*local);
}

void SimpleButton::onMouse(const MouseEvent& event) {
    _hovered = !event.is(MouseEvent::ROLL_OUT);
    // Rolling on with the button already down counts as a press, and rolling off ends it.
    _pressed = _hovered && event.buttonDown;
}

void SimpleButton::onTouch(const TouchEvent& event) {
    // Removal from the stage resets the count, so a roll-out that came after it would give -1
    // without the clamp, and the next finger would then count as none.
    _fingers = std::max(0, _fingers + (event.is(TouchEvent::TOUCH_ROLL_OVER) ? 1 : -1));
}

void SimpleButton::onRemovedFromStage() {
    _fingers = 0;
    _hovered = _pressed = false;
}

} // namespace platform
