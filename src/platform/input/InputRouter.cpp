/*
 * Follows the pointer and each finger as a `Contact` and turns their changes into mouse and touch
 * events. Each input stores the new position, lets `track` find the target and send the events for
 * entering and leaving, and then sends its own event to that target. The first finger also drives
 * the pointer, with its touch events sent before the matching mouse events. Listeners run in the
 * midst of all this and may change the display tree or call back in, so state is updated before
 * sending and objects are held by shared pointers.
 */
#include "platform/input/InputRouter.h"

#include "platform/display/Stage.h"

#include <utility>

namespace platform {

namespace {

using Path = std::vector<std::weak_ptr<InteractiveObject>>;

// A destroyed step locks to null and so matches no live object.
bool isOn(const Path& path, const InteractiveObject* object) {
    return std::ranges::any_of(path, [&](const auto& step) { return step.lock().get() == object; });
}

} // namespace

void InputRouter::key(KeyboardEvent event) {
    deliver(_stage.focus() ? *_stage.focus() : _stage, std::move(event));
}

void InputRouter::pointerMove(Point position) {
    _pointer.position = position;
    _pointer.present = true;
    send(*track(_pointer), MouseEvent::MOUSE_MOVE);
}

void InputRouter::pointerDown(Point position) {
    _pointer.position = position;
    _pointer.present = true;
    // Tracked before `down` is set, so events for entering the target still report the button as
    // up.
    const auto target = track(_pointer);
    _pointer.down = true;
    _pointer.pressed = target;
    send(*target, MouseEvent::MOUSE_DOWN);
}

void InputRouter::pointerUp(Point position) {
    _pointer.position = position;
    _pointer.present = true;
    releasePointer(true);
}

void InputRouter::releasePointer(bool mayClick) {
    const auto target = track(_pointer);
    // Taking the pressed object out lets one press give at most one click. If it has been
    // destroyed, null does not equal the target and no click follows.
    const auto pressed = std::exchange(_pointer.pressed, {}).lock();
    _pointer.down = false;
    send(*target, MouseEvent::MOUSE_UP);
    // A listener of MOUSE_UP may have removed the target from the stage, which rules out the
    // click.
    if (mayClick && pressed == target && target->stage())
        send(*target, MouseEvent::CLICK);
}

void InputRouter::pointerLeave() {
    _pointer.present = false;
    // This also empties the path, so the next move enters its target afresh.
    changePath(_pointer, nullptr);
    _stage.dispatchEvent(MouseEvent(MouseEvent::MOUSE_LEAVE, _pointer.position, _pointer.down, {}));
}

void InputRouter::touchBegin(std::int64_t finger, Point position) {
    // A finger that begins again without having ended is first lifted at its last position,
    // without a tap.
    if (const auto stale = findFinger(finger))
        liftFinger(finger, stale->position, false);
    const auto contact =
        _fingers.emplace_back(std::make_shared<Contact>(Contact{finger, position, true, true}));
    const auto target = track(*contact);
    contact->pressed = target;
    send(*target, TouchEvent::TOUCH_BEGIN, *contact);

    // While one finger is primary, others send touch events only. When it lifts, none of those
    // still down takes over; the next new finger does.
    if (!_primaryFinger) {
        _primaryFinger = finger;
        pointerDown(position);
    }
}

void InputRouter::touchMove(std::int64_t finger, Point position) {
    const auto contact = findFinger(finger);
    if (!contact)
        return;
    contact->position = position;
    send(*track(*contact), TouchEvent::TOUCH_MOVE, *contact);
    if (_primaryFinger == finger)
        pointerMove(position);
}

void InputRouter::touchEnd(std::int64_t finger, Point position) {
    liftFinger(finger, position, true);
}

void InputRouter::liftFinger(std::int64_t finger, Point position, bool mayTap) {
    const auto contact = findFinger(finger);
    if (!contact)
        return;
    // Removed before any event goes out, so a listener that calls `releaseAll` cannot lift the
    // same finger twice.
    std::erase(_fingers, contact);
    contact->position = position;
    const auto target = track(*contact);
    send(*target, TouchEvent::TOUCH_END, *contact);
    if (mayTap && contact->pressed.lock() == target && target->stage())
        send(*target, TouchEvent::TOUCH_TAP, *contact);
    changePath(*contact, nullptr);

    if (_primaryFinger == finger) {
        _primaryFinger.reset();
        _pointer.position = position;
        releasePointer(mayTap);
        // A lifted finger hovers over nothing.
        _pointer.present = false;
        changePath(_pointer, nullptr);
    }
}

void InputRouter::releaseAll() {
    // Each call removes its finger, which ends the loop. Lifting the primary finger releases the
    // pointer too, so the check below is for a pointer still down after that.
    while (!_fingers.empty())
        liftFinger(*_fingers.back()->finger, _fingers.back()->position, false);
    if (_pointer.down)
        releasePointer(false);
}

void InputRouter::refresh() {
    if (_pointer.present)
        track(_pointer);
    // Listeners may add or remove fingers during `track`, which would invalidate iterators; the
    // index is checked anew and the copied pointer keeps the contact alive.
    for (std::size_t index = 0; index < _fingers.size(); ++index) {
        const auto contact = _fingers[index];
        track(*contact);
    }
}

bool InputRouter::wantsHandCursor() const {
    return std::ranges::any_of(_pointer.path, [](const auto& step) {
        const auto object = step.lock();
        return object && object->showsHandCursor();
    });
}

std::shared_ptr<InputRouter::Contact> InputRouter::findFinger(std::int64_t finger) const {
    const auto found = std::ranges::find(_fingers, finger, &Contact::finger);
    return found == _fingers.end() ? nullptr : *found;
}

// An absent contact gets the stage as its target and keeps its path unchanged.
std::shared_ptr<InteractiveObject> InputRouter::track(Contact& contact) {
    auto target = share(contact.present ? &_stage.pointerTargetAt(contact.position) : &_stage);
    if (contact.present && (contact.path.empty() || contact.path.front().lock() != target))
        changePath(contact, target);
    return target;
}

// Paths run from the target up to its outermost ancestor. Moving from child B to child C of the
// same parent sends out and roll-out to B, then roll-over and over to C; the parent is on both
// paths and gets no roll.
void InputRouter::changePath(Contact& contact, const std::shared_ptr<InteractiveObject>& target) {
    Path entered;
    for (InteractiveObject* object = target.get(); object; object = object->parent())
        entered.push_back(share(object));
    // Stored before the events, so a nested call compares with the new path.
    const Path left = std::exchange(contact.path, entered);

    if (const auto previous = left.empty() ? nullptr : left.front().lock(); previous && !contact.finger)
        send(*previous, MouseEvent::MOUSE_OUT);
    for (const auto& step : left) {
        if (const auto object = step.lock(); object && !isOn(entered, object.get()))
            roll(contact, *object, false);
    }
    // Entering goes from the outermost object inwards, the reverse of leaving.
    for (auto step = entered.rbegin(); step != entered.rend(); ++step) {
        if (const auto object = step->lock(); object && !isOn(left, object.get()))
            roll(contact, *object, true);
    }
    if (target && !contact.finger)
        send(*target, MouseEvent::MOUSE_OVER);
}

void InputRouter::roll(const Contact& contact, InteractiveObject& object, bool over) {
    if (&object == &_stage)
        return;
    if (contact.finger)
        send(object, over ? TouchEvent::TOUCH_ROLL_OVER : TouchEvent::TOUCH_ROLL_OUT, contact, {});
    else
        send(object, over ? MouseEvent::ROLL_OVER : MouseEvent::ROLL_OUT, {});
}

void InputRouter::send(InteractiveObject& target, EventType<MouseEvent> type, EventOptions options) {
    // Position and button come from `_pointer`, so callers must update it first.
    deliver(target, MouseEvent(type, _pointer.position, _pointer.down, options));
}

void InputRouter::send(InteractiveObject& target, EventType<TouchEvent> type, const Contact& contact,
                       EventOptions options) {
    // In other modes touch events are dropped here, but fingers are still tracked and the primary
    // one still moves the pointer.
    if (_stage.touchInputMode() == TouchInputMode::TouchPoint)
        deliver(target, TouchEvent(type, *contact.finger, contact.position, options));
}

void InputRouter::deliver(InteractiveObject& target, Event&& event) {
    if (&target == &_stage)
        _stage.dispatchThroughAllPhases(event);
    else
        target.dispatchEvent(event);
}

} // namespace platform
