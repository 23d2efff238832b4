/*
 * Adds a checked flag and a second set of looks to `Button`. A click flips the flag, and
 * `updateState` then picks the set from which `showLook` chooses. The click listener is attached
 * only while the box is on the stage.
 */
#include "kiv/ui/controls/CheckBox.h"

#include "platform/input/MouseEvent.h"

namespace kiv {

void CheckBox::setChecked(bool checked) {
    _checked = checked;
    updateState();
}

std::optional<Value> CheckBox::getProperty(std::string_view name) const {
    if (name == "checked")
        return _checked;
    for (const auto& look :
         {_checkedLooks.up, _checkedLooks.over, _checkedLooks.down, _checkedLooks.disabled}) {
        if (look && look->name() == name)
            return Value(look);
    }
    return Button::getProperty(name);
}

bool CheckBox::setProperty(std::string_view name, const Value& value) {
    if (name != "checked")
        return Button::setProperty(name, value);
    // Null counts as unchecked and is not converted.
    setChecked(!value.isNull() && value.as<bool>());
    return true;
}

void CheckBox::updateState() {
    if (_checked)
        showLook(_checkedLooks);
    else
        Button::updateState();
}

void CheckBox::onAddedToStage() {
    Button::onAddedToStage();
    addEventListener(MouseEvent::CLICK, this, &CheckBox::onClick);
}

void CheckBox::onRemovedFromStage() {
    Button::onRemovedFromStage();
    removeEventListener(MouseEvent::CLICK, this, &CheckBox::onClick);
}

void CheckBox::onClick() {
    // The flag changes first, so listeners to `CHANGE` read the new value. Calling `setChecked`
    // from code sends no event.
    setChecked(!_checked);
    dispatchEvent(Event(Event::CHANGE));
}

} // namespace kiv
