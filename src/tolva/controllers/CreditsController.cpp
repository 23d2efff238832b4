/*
 * Shows the build's version on the credits view and keeps the level paused until the player
 * leaves. The back button and the resume action both end in goBack, which lets the level run,
 * removes the view and opens the main menu with the two flags received in initialize.
 */
#include "tolva/controllers/CreditsController.h"

#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/game/input/InputEvent.h"
#include "kiv/game/input/MenuActions.h"
#include "kiv/game/models/ILevelModel.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/input/MouseEvent.h"
#include "tolva/views/CreditsView.h"

namespace tolva {

// The parameter has been moved into the base by the time _view is set, hence this->view().
CreditsController::CreditsController(std::string id, std::shared_ptr<DisplayObject> view)
    : MenuControllerBase(std::move(id), std::move(view)), _view(as<CreditsView>(this->view())) {}

void CreditsController::initialize(const Value& state) {
    MenuControllerBase::initialize(state);
    _continuingGame = state.get("continuingGame", false);
    _gameStarted = state.get("gameStarted", false);

    const Value build = kiv::ConfigurationManager::getValue({"build"});
    _view->setVersion(build.get<std::string>("version"), build.get<std::string>("name", ""));
    _view->backButton().addEventListener(MouseEvent::CLICK, this, &CreditsController::goBack);
    // Undone in goBack, not in deinitialize.
    kiv::ModelManager::getModel<kiv::ILevelModel>()->setPaused(true);
}

void CreditsController::deinitialize() {
    _view->backButton().removeEventListeners(this);
    MenuControllerBase::deinitialize();
}

void CreditsController::onInputAction(kiv::InputEvent& event) {
    MenuControllerBase::onInputAction(event);
    // The base class sees the action first, and one it has handled does not also close the
    // credits.
    if (event.action == kiv::MenuActions::RESUME && !event.handled) {
        event.setHandled();
        goBack();
    }
}

void CreditsController::goBack() {
    // Comes before the menu is added, so that it cannot undo a pause the menu sets as it opens.
    kiv::ModelManager::getModel<kiv::ILevelModel>()->setPaused(false);
    kiv::ViewManager::removeView(view());
    kiv::ViewManager::addView("mainMenu",
                              ValueMap{{"continuingGame", _continuingGame}, {"gameStarted", _gameStarted}});
}

} // namespace tolva
