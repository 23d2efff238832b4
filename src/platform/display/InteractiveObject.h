#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/input/MouseEvent.h"

namespace platform {

/// A display object that can be the target of pointer, touch, key and focus events.
class InteractiveObject : public DisplayObject {
public:
    /// Off, the pointer and fingers pass through to what lies behind. Children still take them.
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool enabled) { _mouseEnabled = enabled; }

    /// Buttons, and objects that were given a tab index, are enabled unless it is set otherwise.
    bool tabEnabled() const { return _tabEnabled.value_or(_tabIndex >= 0 || isButton()); }
    void setTabEnabled(bool enabled) { _tabEnabled = enabled; }
    /// −1 until it is set.
    int tabIndex() const { return _tabIndex; }
    void setTabIndex(int index) { _tabIndex = index; }
    /// Whether the focus keys visit it. Such a control also takes the focus when the pointer moves over it,
    /// so that the pointer and the keys never light two controls at once.
    bool isInFocusOrder() const { return tabEnabled() && tabIndex() >= 0; }

    bool useHandCursor() const { return _useHandCursor; }
    void setUseHandCursor(bool use) { _useHandCursor = use; }
    bool showsHandCursor() const { return _useHandCursor && isButton(); }

    std::optional<Value> getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Value& value) override;

protected:
    InteractiveObject() = default;

    virtual bool isButton() const { return false; }
    /// For a pointer that moves over it. A control that merely comes to lie under a pointer at rest, as a
    /// screen opens, takes nothing, so that the focus stays where the screen put it and Enter presses that.
    void takeFocusFromPointer(const MouseEvent& event);
    PointerHit findPointerTarget(Point point) override;

private:
    std::optional<bool> _tabEnabled;
    int _tabIndex = -1;
    bool _mouseEnabled = true;
    bool _useHandCursor = true;
};

} // namespace platform
