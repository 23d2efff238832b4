/*
 * Listens for frames from `initialize` until `deinitialize` and asks for the scene "start" from
 * there, not from within `initialize`, while this scene is still being set up.
 */
#include "tolva/touchscreen/controllers/SplashController.h"

#include "kiv/mvc/ViewManager.h"
#include "platform/display/DisplayObject.h"

namespace tolva::touchscreen {

void SplashController::initialize(const Value& state) {
    Controller::initialize(state);
    view()->addEventListener(Event::ENTER_FRAME, this, &SplashController::onEnterFrame);
}

void SplashController::deinitialize() {
    view()->removeEventListeners(this);
    Controller::deinitialize();
}

void SplashController::onEnterFrame() {
    kiv::ViewManager::loadScene("start");
}

} // namespace tolva::touchscreen
