/*
 * Takes a level from its loading to its outcome, along two paths. A win and the completed ending
 * arrive as events, while `Lost` and `Ended` are read from the status behavior in each frame and
 * lead to another scene. The first page of the credits is readied when the view is initialized,
 * drawn from the win on, and let go in `deinitialize` if unused. The sound follows the input
 * actions that tell of lost and regained focus.
 */
#include "tolva/controllers/PlayController.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/input/MenuActions.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSetup.h"
#include "kiv/game/models/IGameStateStorageModel.h"
#include "kiv/game/models/ILevelModel.h"
#include "kiv/game/models/ILevelNavigationModel.h"
#include "kiv/game/views/PlayViewBase.h"
#include "kiv/media/MusicManager.h"
#include "kiv/media/SoundManager.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/display/Stage.h"
#include "platform/system/Application.h"
#include "tolva/controllers/EndCreditsController.h"
#include "tolva/game/events/LevelEndEvent.h"
#include "tolva/game/events/LevelStartedEvent.h"
#include "tolva/game/levelBehaviors/ILevelCheckPointBehavior.h"
#include "tolva/models/IAnalyticsModel.h"
#include "tolva/models/IGameModel.h"

#include <utility>

namespace tolva {

using kiv::ModelManager;
using kiv::ViewManager;

namespace {

void pauseSound() {
    kiv::SoundManager::pauseSoundEffects();
    kiv::MusicManager::pauseMusic();
}

void resumeSound() {
    kiv::SoundManager::resumeSoundEffects();
    kiv::MusicManager::resumeMusic();
}

} // namespace

void PlayController::initialize(const Value& state) {
    // A null state becomes an empty map, so that a key can be looked up and set below.
    const Value playState = state.isNull() ? ValueMap{} : state;
    if (playState["levelID"].isNull()) {
        // If there is no default level either, `levelID` stays unset and the base class receives
        // the state that way.
        if (const auto level = ModelManager::getModel<kiv::ILevelNavigationModel>()->getDefaultLevel())
            playState.set("levelID", level->id);
    }
    // Listening comes first, because the level's first update may already end this controller.
    _inputModel = ModelManager::getModel<kiv::IInputModel>();
    _inputModel->addEventListener(kiv::InputEvent::ACTION, this, &PlayController::onInputAction);
    // The focus may have come back during the fade, when no controller was there to hear of it.
    if (Application::current().isActive())
        resumeSound();
    PlayControllerBase::initialize(playState);
}

void PlayController::deinitialize() {
    // Emptied before use, so a second call, or one without `initialize`, finds null and does
    // nothing.
    if (const auto inputModel = std::exchange(_inputModel, nullptr))
        inputModel->removeEventListeners(this);
    if (levelModel() && levelModel()->currentLevel())
        levelModel()->currentLevel()->removeEventListeners(this);
    _statusBehavior.reset();
    EndCreditsController::forgetFirstPage();
    PlayControllerBase::deinitialize();
}

void PlayController::onViewInitialized() {
    PlayControllerBase::onViewInitialized();
    // The level model can be missing after the base call, and then there is no level to listen to.
    if (!levelModel())
        return;

    const auto level = levelModel()->currentLevel();
    level->addEventListener(LevelStatusEvent::CHANGED, this, &PlayController::onLevelStatusChanged);
    level->addEventListener(LevelEndEvent::LEVEL_ENDING_COMPLETE, this,
                            &PlayController::onLevelEndingComplete);
    // Held weakly and empty for a level without such a behavior. That level is never left from
    // `onViewEnterFrame`, and nothing is prepared for a win.
    _statusBehavior = level->getBehaviorByType<ILevelStatusBehavior>();
    // Reading the credits' artwork, making their copy and writing the stores' texts would stall the frame of
    // the win, which makes nothing; this one makes the level.
    if (const auto stage = view()->stage(); stage && !_statusBehavior.expired()) {
        EndCreditsController::readyFirstPage(*stage);
        ModelManager::getModel<IGameModel>()->prepareWin();
        ModelManager::getModel<kiv::IGameStateStorageModel>()->prepareClearGames();
    }

    // Under the main menu, play begins only when the menu is left.
    if (!ViewManager::getController("mainMenu"))
        level->dispatchEvent(LevelStartedEvent(LevelStartedEvent::LEVEL_STARTED));
}

void PlayController::onViewEnterFrame() {
    PlayControllerBase::onViewEnterFrame();
    const auto statusBehavior = _statusBehavior.lock();
    if (!statusBehavior)
        return;

    if (statusBehavior->status() == LevelStatus::Lost) {
        // The death has to be stored before the scene is loaded again, since the level that is
        // left holds the checkpoint time.
        saveDeath();
        leaveFor("play");
    } else if (statusBehavior->status() == LevelStatus::Ended) {
        // Replaces the finished game as the current one. It is not saved here.
        ModelManager::getModel<IGameModel>()->startNewGame();
        leaveFor("start");
    }
}

// Names the same two statuses on which `onViewEnterFrame` leaves; a change to one must be made in
// the other.
bool PlayController::leavesAfterThisFrame() const {
    const auto statusBehavior = _statusBehavior.lock();
    return statusBehavior &&
           (statusBehavior->status() == LevelStatus::Lost || statusBehavior->status() == LevelStatus::Ended);
}

void PlayController::onInputAction(kiv::InputEvent& event) {
    // The event is not marked as handled, so the heads-up display can still answer the same action
    // with a pause.
    if (event.action == kiv::MenuActions::DEACTIVATE)
        pauseSound();
    else if (event.action == kiv::MenuActions::ACTIVATE)
        resumeSound();
}

void PlayController::onLevelStatusChanged(const LevelStatusEvent& event) {
    if (event.status != LevelStatus::Won)
        return;
    const auto gameModel = ModelManager::getModel<IGameModel>();
    // Logged before `saveWin`, so the time and deaths are those that the game held at the win.
    if (const auto analytics = ModelManager::getModel<IAnalyticsModel>()) {
        const auto game = gameModel->currentGame();
        analytics->logWon(game->type, game->elapsedTime, game->deaths);
    }
    gameModel->saveWin();
    // Once the store is empty, `MainMenuController::chooseGame` starts a new game instead of
    // offering to continue the finished one.
    ModelManager::getModel<kiv::IGameStateStorageModel>()->clearGames();
    // The credits come when the ending completes, in a frame that also opens the parachute; their first page
    // is drawn while the ending plays instead, in the copy of them that the level's first frame made.
    if (const auto stage = view()->stage())
        EndCreditsController::prepareFirstPage(*stage);
}

void PlayController::onLevelEndingComplete() {
    // The credits are added over this view, which stays until the status becomes `Ended`.
    ViewManager::addView("endCredits");
}

void PlayController::saveDeath() {
    const auto checkPoints = levelModel()->currentLevel()->getBehaviorByType<ILevelCheckPointBehavior>();
    if (!checkPoints)
        throw Error("A level that can be lost must keep the checkpoint time: " + levelID());

    const auto gameModel = ModelManager::getModel<IGameModel>();
    // Passes the time of the checkpoint, not of the death: with a checkpoint at 40 seconds and a
    // death at 55, it is 40.
    gameModel->saveDeath(checkPoints->checkPointElapsedTime());
    const auto game = gameModel->currentGame();
    // Stored only after `saveDeath` has updated the current game, or the death would be missing
    // from the saved one.
    ModelManager::getModel<kiv::IGameStateStorageModel>()->saveGame(game);
    if (const auto analytics = ModelManager::getModel<IAnalyticsModel>())
        analytics->logDeath(game->type, game->lastCheckPointID);
}

void PlayController::leaveFor(const std::string& sceneID) {
    // The argument is evaluated before the call, so the context has been taken from this play view
    // before the scene changes.
    ViewManager::loadScene(sceneID, ValueMap{{"drawContext", playView()->takeDrawContext()}});
}

} // namespace tolva
