#pragma once

#include "tolva/views/PauseView.h"

namespace tolva::touchscreen {

/// The pause screen with a way out of the application, on its frame "quit".
class PauseView final : public tolva::PauseView {
public:
    /// Null on a frame without one.
    std::shared_ptr<DisplayObject> quitButton() const { return getChildByName("quitButton"); }

protected:
    /// Quit follows the main menu button, as it does on the screen.
    std::vector<std::shared_ptr<InteractiveObject>> focusOrder() const override;
    void initLayout() override;
};

} // namespace tolva::touchscreen
