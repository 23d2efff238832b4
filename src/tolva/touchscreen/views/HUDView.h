/*
 * Finds its buttons and instructions by name in the display's picture while it is being
 * constructed, and hands the buttons to the controller that listens to them.
 */
#pragma once

#include "tolva/views/HUDViewBase.h"

#include <array>

namespace tolva::touchscreen {

/// The heads-up display with the four on-screen buttons and their instructions.
class HUDView final : public HUDViewBase {
public:
    using ButtonPointer = std::shared_ptr<InteractiveObject>;

    HUDView();

    const ButtonPointer& moveLeftButton() const { return _moveLeftButton; }
    const ButtonPointer& moveRightButton() const { return _moveRightButton; }
    const ButtonPointer& jumpButton() const { return _jumpButton; }
    const ButtonPointer& pauseButton() const { return _pauseButton; }
    // The array holds its own shared pointers, so the buttons stay alive while a caller loops over
    // it.
    std::array<ButtonPointer, 2> moveButtons() const { return {_moveLeftButton, _moveRightButton}; }
    // Fading, caching and the removal of the controller's listeners all loop over this list, so a
    // new button must be added here as well.
    std::array<ButtonPointer, 4> buttons() const {
        return {_moveLeftButton, _moveRightButton, _jumpButton, _pauseButton};
    }

    /// Also reads `buttonFadeDuration`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void hideInstructions(bool fade) override;

    /// These two fade the buttons, and switch their input at once.
    void showMoveButtons();
    void hideButtons();

protected:
    void initLayout() override;

private:
    // These initializers run after the base class has received the picture, so the children are
    // there to be found.
    ButtonPointer _moveLeftButton = requireChild<InteractiveObject>("moveLeftButton");
    ButtonPointer _moveRightButton = requireChild<InteractiveObject>("moveRightButton");
    ButtonPointer _jumpButton = requireChild<InteractiveObject>("jumpButton");
    ButtonPointer _pauseButton = requireChild<InteractiveObject>("pauseButton");
    std::shared_ptr<DisplayObject> _moveInstructions = requireChild("moveInstructions");
    std::shared_ptr<DisplayObject> _jumpInstructions = requireChild("jumpInstructions");
    // Stays 0 until `configure` has run, so configure the view before fading its buttons.
    double _buttonFadeDuration = 0;
};

} // namespace tolva::touchscreen
