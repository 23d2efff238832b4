/*
 * Puts the pause screen on its frame with the quit button, listens for a click on it and ends the
 * application when one comes. The button is looked up from the view each time, and a view without
 * one simply gets no listener.
 */
#include "tolva/touchscreen/controllers/PauseController.h"

#include "platform/input/MouseEvent.h"
#include "platform/system/Application.h"
#include "tolva/touchscreen/views/PauseView.h"

namespace tolva::touchscreen {

PauseController::PauseController(std::string id, std::shared_ptr<DisplayObject> view)
    : tolva::PauseController(std::move(id), std::move(view)), _pauseView(as<PauseView>(this->view())) {}

void PauseController::initialize(const Value& state) {
    // The button must be there when the view lays itself out.
    _pauseView->gotoAndStop("quit");
    tolva::PauseController::initialize(state);
    if (const auto button = _pauseView->quitButton())
        button->addEventListener(MouseEvent::CLICK, this, &PauseController::quit);
}

void PauseController::deinitialize() {
    // Looked up again by name, as no pointer to the button is kept.
    if (const auto button = _pauseView->quitButton())
        button->removeEventListeners(this);
    tolva::PauseController::deinitialize();
}

void PauseController::quit() {
    Application::current().exit();
}

} // namespace tolva::touchscreen
