/*
 * Offers the pointer, tab and cursor settings by name through a table, leaves other names to the
 * base class, and decides what a pointer hits and when it moves the focus.
 */
#include "platform/display/InteractiveObject.h"

#include "platform/display/PropertyTable.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

using Self = InteractiveObject;
constexpr Property<Self> PROPERTIES[] = {
    property<Self, &Self::mouseEnabled, &Self::setMouseEnabled>("mouseEnabled"),
    property<Self, &Self::tabEnabled, &Self::setTabEnabled>("tabEnabled"),
    property<Self, &Self::tabIndex, &Self::setTabIndex>("tabIndex"),
    property<Self, &Self::useHandCursor, &Self::setUseHandCursor>("useHandCursor"),
};

} // namespace

std::optional<Value> InteractiveObject::getProperty(std::string_view name) const {
    const auto own = readProperty<Self>(PROPERTIES, *this, name);
    return own ? own : DisplayObject::getProperty(name);
}

bool InteractiveObject::setProperty(std::string_view name, const Value& value) {
    return writeProperty<Self>(PROPERTIES, *this, name, value) || DisplayObject::setProperty(name, value);
}

DisplayObject::PointerHit InteractiveObject::findPointerTarget(Point point) {
    // With the mouse disabled, a covered point still returns true, but with a null target, which
    // differs from a plain miss.
    return covers(point) ? PointerHit{true, _mouseEnabled ? this : nullptr} : PointerHit{};
}

// Leaves the focus alone if the object is off the stage, outside the focus order or focused
// already.
void InteractiveObject::takeFocusFromPointer(const MouseEvent& event) {
    // A drag that began elsewhere moves no focus, as it lights nothing either.
    if (!event.buttonDown && isInFocusOrder() && stage() && stage()->focus() != this)
        stage()->setFocus(this);
}

} // namespace platform
