/*
 * Pauses the level model while its view is shown, and passes on to "hud" or "mainMenu". Both ways
 * out add the next view and then call `close`, which lets the level run and removes this view.
 * `deinitialize` does not end the pause itself, so the view should go by way of `close`.
 */
#include "tolva/controllers/PauseController.h"

#include "kiv/game/input/InputEvent.h"
#include "kiv/game/input/MenuActions.h"
#include "kiv/game/models/ILevelModel.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "kiv/settings/MusicSettings.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/settings/SoundSettings.h"
#include "platform/input/MouseEvent.h"
#include "tolva/controllers/MenuCommands.h"
#include "tolva/views/PauseView.h"

namespace tolva {

using kiv::SettingsManager;
using kiv::ViewManager;

PauseController::PauseController(std::string id, std::shared_ptr<DisplayObject> view)
    : MenuControllerBase(std::move(id), std::move(view)), _view(as<PauseView>(this->view())) {}

void PauseController::initialize(const Value& state) {
    MenuControllerBase::initialize(state);
    // The level model is what `HUDController::canPause` asks, so no second pause can begin
    // meanwhile.
    kiv::ModelManager::getModel<kiv::ILevelModel>()->setPaused(true);

    _view->resumeButton().addEventListener(MouseEvent::CLICK, this, &PauseController::resume);
    _view->mainMenuButton().addEventListener(MouseEvent::CLICK, this, &PauseController::openMainMenu);
    // These are the settings that the `MUTE` action changes too.
    _soundEffectsBinding.emplace(_view->muteSoundEffectsCheckBox(),
                                 SettingsManager::getSettings<kiv::SoundSettings>());
    _musicBinding.emplace(_view->muteMusicCheckBox(), SettingsManager::getSettings<kiv::MusicSettings>());
}

void PauseController::deinitialize() {
    _soundEffectsBinding.reset();
    _musicBinding.reset();
    _view->resumeButton().removeEventListeners(this);
    _view->mainMenuButton().removeEventListeners(this);
    MenuControllerBase::deinitialize();
}

void PauseController::close() {
    kiv::ModelManager::getModel<kiv::ILevelModel>()->setPaused(false);
    ViewManager::removeView(view());
}

void PauseController::onInputAction(kiv::InputEvent& event) {
    // The base class may use up the event, for instance for the focus, and then nothing more
    // happens here.
    MenuControllerBase::onInputAction(event);
    if (event.handled)
        return;
    if (event.action == kiv::MenuActions::RESUME) {
        event.setHandled();
        resume();
    } else {
        runCustomMenuAction(event.action);
    }
}

void PauseController::resume() {
    // Without a state there is no `newGame`, so the instructions are not shown again.
    ViewManager::addView("hud");
    close();
}

void PauseController::openMainMenu() {
    // `gameStarted` keeps the menu from setting its music and from announcing the start of play
    // again.
    ViewManager::addView("mainMenu", ValueMap{{"gameStarted", true}});
    close();
}

} // namespace tolva
