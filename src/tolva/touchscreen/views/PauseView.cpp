/*
 * Fits the quit button into the focus order and the layout of the pause screen, when the current
 * frame has one.
 */
#include "tolva/touchscreen/views/PauseView.h"

#include "tolva/ui/StageLayout.h"

#include <algorithm>

namespace tolva::touchscreen {

std::vector<std::shared_ptr<InteractiveObject>> PauseView::focusOrder() const {
    auto controls = tolva::PauseView::focusOrder();
    if (const auto button = as<InteractiveObject>(quitButton())) {
        // The list holds shared pointers, so each is compared by the address it holds.
        const auto mainMenu =
            std::ranges::find(controls, &mainMenuButton(), &std::shared_ptr<InteractiveObject>::get);
        controls.insert(mainMenu + 1, button);
    }
    return controls;
}

void PauseView::initLayout() {
    tolva::PauseView::initLayout();
    if (const auto button = quitButton())
        StageLayout(*layoutManager(), *button).fromCenter();
}

} // namespace tolva::touchscreen
