/*
 * Draws the paused level on every frame by listening to the view's frame event. Pausing, resuming,
 * activating and deactivating each decide anew whether that listener is needed, and
 * `setPausedDrawing` adds or removes it.
 */
#include "tolva/touchscreen/controllers/PlayController.h"

#include "kiv/game/input/MenuActions.h"
#include "kiv/game/models/ILevelModel.h"
#include "platform/display/DisplayObject.h"

namespace tolva::touchscreen {

void PlayController::initialize(const Value& state) {
    tolva::PlayController::initialize(state);
    _applicationActive = true;
}

void PlayController::deinitialize() {
    setPausedDrawing(false);
    tolva::PlayController::deinitialize();
}

void PlayController::onLevelPaused() {
    tolva::PlayController::onLevelPaused();
    // A level paused in the background does not start drawing; the later `ACTIVATE` action does
    // that.
    setPausedDrawing(_applicationActive);
}

void PlayController::onLevelResumed() {
    tolva::PlayController::onLevelResumed();
    setPausedDrawing(false);
}

void PlayController::onInputAction(kiv::InputEvent& event) {
    tolva::PlayController::onInputAction(event);
    if (event.action != kiv::MenuActions::ACTIVATE && event.action != kiv::MenuActions::DEACTIVATE)
        return;
    _applicationActive = event.action == kiv::MenuActions::ACTIVATE;
    // Read after the base class has handled the action, so that a pause or resume made there
    // already counts.
    setPausedDrawing(_applicationActive && levelModel() && levelModel()->paused());
}

void PlayController::setPausedDrawing(bool drawing) {
    if (drawing)
        view()->addEventListener(Event::ENTER_FRAME, this, &PlayController::onPausedFrame);
    else
        view()->removeEventListener(Event::ENTER_FRAME, this, &PlayController::onPausedFrame);
}

} // namespace tolva::touchscreen
