#pragma once

#include "platform/display/InteractiveObject.h"

namespace platform {

class MouseEvent;
class TouchEvent;

/// A button of four display objects, which are not children: three looks and the shape that takes the
/// pointer. The over look also marks the keyboard focus. The up state stands in for any that is missing.
class SimpleButton : public InteractiveObject {
public:
    explicit SimpleButton(std::shared_ptr<DisplayObject> up = nullptr,
                          std::shared_ptr<DisplayObject> over = nullptr,
                          std::shared_ptr<DisplayObject> down = nullptr,
                          std::shared_ptr<DisplayObject> hitTest = nullptr);
    /// Takes the children named "upState", "overState", "downState" and "hitTestState".
    explicit SimpleButton(const Symbol& symbol);

    const std::shared_ptr<DisplayObject>& upState() const { return _upState; }
    const std::shared_ptr<DisplayObject>& overState() const { return _overState; }
    const std::shared_ptr<DisplayObject>& downState() const { return _downState; }
    const std::shared_ptr<DisplayObject>& hitTestState() const { return _hitTestState; }

    /// The look on show.
    const std::shared_ptr<DisplayObject>& currentState() const;

    std::optional<Value> getProperty(std::string_view name) const override;

protected:
    std::span<const std::shared_ptr<DisplayObject>> parts() const override;
    bool covers(Point point) const override;
    bool isButton() const override { return true; }

private:
    void onMouse(const MouseEvent& event);
    void onTouch(const TouchEvent& event);
    void onRemovedFromStage();

    std::shared_ptr<DisplayObject> _upState;
    std::shared_ptr<DisplayObject> _overState;
    std::shared_ptr<DisplayObject> _downState;
    std::shared_ptr<DisplayObject> _hitTestState;
    int _fingers = 0;
    bool _hovered = false;
    bool _pressed = false;
};

} // namespace platform
