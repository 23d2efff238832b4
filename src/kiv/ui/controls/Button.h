#pragma once

#include "kiv/Prelude.h"
#include "platform/display/Sprite.h"

namespace platform {
class MouseEvent;
}

namespace kiv {

/// A push button that shows one of its looks at a time. Listen to it for `MouseEvent::CLICK`.
///
/// Its artwork has a child "upState" and may have "overState", "downState", "disabledState" and
/// "hitAreaBoundingBox". The up state stands in for any look that is missing.
class Button : public Sprite {
public:
    explicit Button(const Symbol& symbol);
    /// For artwork that is made by code: the children are named as above.
    explicit Button(const std::vector<std::shared_ptr<DisplayObject>>& artwork);

    const std::shared_ptr<DisplayObject>& upState() const { return _looks.up; }
    const std::shared_ptr<DisplayObject>& overState() const { return _looks.over; }
    const std::shared_ptr<DisplayObject>& downState() const { return _looks.down; }
    const std::shared_ptr<DisplayObject>& disabledState() const { return _looks.disabled; }
    const std::shared_ptr<DisplayObject>& hitAreaBoundingBox() const { return _hitAreaBoundingBox; }

    /// The one look that is in the display tree.
    const std::shared_ptr<DisplayObject>& currentState() const { return _currentState; }
    void setCurrentState(std::shared_ptr<DisplayObject> state);

    /// The same flag as `mouseEnabled`, but setting it here changes the look as well.
    bool enabled() const { return mouseEnabled(); }
    void setEnabled(bool enabled);
    /// On, a pressed button looks pressed only while the pointer is over it.
    bool upOnMouseOut() const { return _upOnMouseOut; }
    void setUpOnMouseOut(bool up) { _upOnMouseOut = up; }

    bool mouseIsOver() const { return _mouseIsOver; }
    bool mouseIsDown() const { return _mouseIsDown; }
    bool hasFocus() const { return _hasFocus; }

    /// Fits the default hit area, which starts at the origin, to the size of the up state.
    void resize();

    std::optional<Value> getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Value& value) override;

protected:
    struct Looks {
        std::shared_ptr<DisplayObject> up;
        std::shared_ptr<DisplayObject> over;
        std::shared_ptr<DisplayObject> down;
        std::shared_ptr<DisplayObject> disabled;
    };

    /// Takes a look out of the display tree until it is needed, and returns it; null when there is none.
    std::shared_ptr<DisplayObject> initializeState(std::string_view name);
    /// Shows the one of these looks that fits the pointer, the focus and the enabled flag.
    void showLook(const Looks& looks);

    virtual void updateState();
    virtual void onAddedToStage();
    virtual void onRemovedFromStage();

private:
    void assemble();
    void onRollOver(const MouseEvent& event);
    void onRollOut();
    void onMouseDown();
    void onStageMouseUp();
    void onFocusIn();
    void onFocusOut();

    Looks _looks;
    std::shared_ptr<DisplayObject> _hitAreaBoundingBox;
    std::shared_ptr<DisplayObject> _currentState;
    bool _upOnMouseOut = false;
    bool _mouseIsOver = false;
    bool _mouseIsDown = false;
    bool _hasFocus = false;
};

} // namespace kiv
