/*
 * Lays the menu over the level and turns a button, a run or a jump into the start of play. The
 * constructor settles which game is current, then `initialize` begins to watch the player and
 * shows a set of buttons. `showButtons` and `askToConfirm` swap these sets, and `_typeToConfirm`
 * is filled only while the question is open. Continuing keeps the live level and puts "hud" in
 * place of this view, whereas a new game is saved first and then loads the "play" scene.
 * `_gameStarted` keeps a level that is already being played from being announced a second time.
 */
#include "tolva/controllers/MainMenuController.h"

#include "kiv/game/events/TimeEvent.h"
#include "kiv/game/input/InputEvent.h"
#include "kiv/game/input/MenuActions.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/models/IGameStateStorageModel.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/media/MusicManager.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "kiv/resources/ResourceManager.h"
#include "kiv/settings/MusicSettings.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/settings/SoundSettings.h"
#include "platform/input/MouseEvent.h"
#include "tolva/controllers/MenuCommands.h"
#include "tolva/game/events/JumpEvent.h"
#include "tolva/game/events/LevelStartedEvent.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"
#include "tolva/models/IAnalyticsModel.h"
#include "tolva/models/IGameModel.h"
#include "tolva/views/MainMenuView.h"

#include <utility>

namespace tolva {

using kiv::ModelManager;
using kiv::SettingsManager;
using kiv::ViewManager;

MainMenuController::MainMenuController(std::string id, std::shared_ptr<DisplayObject> view)
    : MenuControllerBase(std::move(id), std::move(view)), _view(as<MainMenuView>(this->view())),
      _levelModel(ModelManager::getModel<kiv::ILevelModel>()) {
    // With a level already live the current game is left alone, and `_continuingGame` keeps its
    // default of true unless the state given to `initialize` says otherwise.
    if (!_levelModel->currentLevel())
        chooseGame();
}

void MainMenuController::chooseGame() {
    const auto storage = ModelManager::getModel<kiv::IGameStateStorageModel>();
    const auto gameModel = ModelManager::getModel<IGameModel>();
    // An empty store means a first start: a new game is made and saved at once. Otherwise the last
    // saved game is loaded only if none is current, so that a game in progress is not replaced by
    // its stored state.
    _continuingGame = !storage->getGames().empty();
    if (!_continuingGame)
        storage->saveGame(gameModel->startNewGame());
    else if (!gameModel->currentGame())
        gameModel->loadGameState(storage->getLastSavedGame());
}

void MainMenuController::configure(const Value& configuration) {
    MenuControllerBase::configure(configuration);
    _playerObjectID = configuration.get<std::string>("playerObjectID");
    // Without this key `_music` stays null, and `initialize` leaves the music as it is.
    if (const auto music = configuration.find<std::string>("music"))
        _music = kiv::ResourceManager::getSound(*music);
}

void MainMenuController::initialize(const Value& state) {
    MenuControllerBase::initialize(state);
    // The state wins over what the constructor found; without the key that value stands.
    _continuingGame = state.get("continuingGame", _continuingGame);
    _gameStarted = state.get("gameStarted", false);

    if (_levelModel->currentLevel())
        watchPlayer();
    else
        _levelModel->addEventListener(kiv::LevelEvent::LOADED, this, &MainMenuController::watchPlayer);

    showButtons();
    _soundEffectsBinding.emplace(_view->muteSoundEffectsCheckBox(),
                                 SettingsManager::getSettings<kiv::SoundSettings>());
    _musicBinding.emplace(_view->muteMusicCheckBox(), SettingsManager::getSettings<kiv::MusicSettings>());
    // When play has begun, as on the way here from the pause screen, the music is not set again.
    if (_music && !_gameStarted)
        kiv::MusicManager::setMusic(_music);
}

void MainMenuController::deinitialize() {
    // May run for the second time here, after `leaveForPlay`; `_playerObject` is then already
    // empty.
    stopWatchingPlayer();
    disconnectButtons();
    _soundEffectsBinding.reset();
    _musicBinding.reset();
    MenuControllerBase::deinitialize();
}

void MainMenuController::startGame() {
    if (const auto level = _levelModel->currentLevel())
        level->dispatchEvent(LevelStartedEvent(LevelStartedEvent::LEVEL_STARTED));
    // Analytics are optional, but when they are there a current game is required.
    if (const auto analytics = ModelManager::getModel<IAnalyticsModel>())
        analytics->logPlay(ModelManager::getModel<IGameModel>()->currentGame()->lastCheckPointID);
}

void MainMenuController::startNewGame(std::string_view type) {
    if (const auto analytics = ModelManager::getModel<IAnalyticsModel>())
        analytics->logPlay(std::string(type));
    // The new game is made and stored before the scene loads, so whatever loads next finds it both
    // current and saved.
    const auto game = ModelManager::getModel<IGameModel>()->startNewGame(type);
    ModelManager::getModel<kiv::IGameStateStorageModel>()->saveGame(game);
    ViewManager::loadScene("play", ValueMap{{"newGame", true}});
}

void MainMenuController::onInputAction(kiv::InputEvent& event) {
    // The base class goes first, and an Escape that it has handled does not also close the
    // question.
    MenuControllerBase::onInputAction(event);
    // Escape is the way back from the question, and the top set has nowhere to go back to.
    if (event.action == kiv::MenuActions::RESUME) {
        if (!event.handled && !_typeToConfirm.empty()) {
            event.setHandled();
            showButtons();
        }
    } else {
        runCustomMenuAction(event.action);
    }
}

void MainMenuController::watchPlayer() {
    // Ends the wait for `LOADED`, so one level is watched. `currentLevel()` must be set by now, as
    // it is used unchecked.
    _levelModel->removeEventListeners(this);
    const auto level = _levelModel->currentLevel();
    const auto player = level->sceneGraph()->getObject(_playerObjectID);
    if (!player)
        throw Error("Player object not found: " + _playerObjectID);

    _playerObject = player;
    _playerMovementBehavior = player->getBehaviorByType<PlayerMovementBehavior>();
    player->addEventListener(JumpEvent::JUMP, this, &MainMenuController::continueGame);
    // Until the next update she still reports the run that a pause interrupted.
    level->addEventListener(kiv::TimeEvent::UPDATE, this, &MainMenuController::onLevelUpdated);
}

// Removes every listener that could start play, from the level model, the view, the level and the
// player. The level or the player may be gone by then.
void MainMenuController::stopWatchingPlayer() {
    _levelModel->removeEventListeners(this);
    _view->removeEventListeners(this);
    if (const auto level = _levelModel->currentLevel())
        level->removeEventListeners(this);
    if (const auto player = std::exchange(_playerObject, {}).lock())
        player->removeEventListeners(this);
    _playerMovementBehavior.reset();
}

void MainMenuController::onLevelUpdated() {
    // An earlier listener of the same update may have ended the menu.
    if (_playerObject.expired())
        return;
    // One update is enough. From here on the view's frames are used to look for a run.
    _levelModel->currentLevel()->removeEventListeners(this);
    _view->addEventListener(Event::ENTER_FRAME, this, &MainMenuController::onEnterFrame);
}

void MainMenuController::onEnterFrame() {
    const auto movement = _playerMovementBehavior.lock();
    // Any acceleration, left or right, counts as a run. `leaveForPlay` removes this listener, so
    // play starts once.
    if (movement && movement->movementAccelerationX() != 0)
        continueGame();
}

void MainMenuController::showButtons() {
    _typeToConfirm = {};
    const bool floodUnlocked = !ModelManager::getModel<IGameModel>()->floodModeLocked();
    // Both helpers work on whatever `buttons()` returns at that moment, so the old set is
    // disconnected before the view changes and the new one connected after it.
    disconnectButtons();
    if (_continuingGame)
        _view->showContinueGame(floodUnlocked);
    else
        _view->showNewGame(floodUnlocked);
    connectButtons();
}

void MainMenuController::askToConfirm(std::string_view type) {
    // Only a view of the characters is kept, so they must outlive the question. The callers pass
    // `GameTypes` constants.
    _typeToConfirm = type;
    disconnectButtons();
    _view->showConfirmNewGame();
    connectButtons();
}

void MainMenuController::connectButtons() {
    // The keys are the names of the buttons in the view. `at` throws for a name that is not
    // listed, so a new button needs an entry here.
    static const std::map<std::string_view, void (MainMenuController::*)()> handlers{
        {"playButton", &MainMenuController::play},
        {"continueButton", &MainMenuController::continueGame},
        {"newGameButton", &MainMenuController::chooseNormalGame},
        {"floodModeButton", &MainMenuController::chooseFloodGame},
        {"newFloodModeGameButton", &MainMenuController::chooseFloodGame},
        {"confirmNewGameButton", &MainMenuController::confirmNewGame},
        {"cancelNewGameButton", &MainMenuController::showButtons},
        {"creditsButton", &MainMenuController::openCredits},
    };
    for (const auto& button : _view->buttons())
        button->addEventListener(MouseEvent::CLICK, this, handlers.at(button->name()));
}

void MainMenuController::disconnectButtons() {
    for (const auto& button : _view->buttons())
        button->removeEventListeners(this);
}

void MainMenuController::leaveForPlay(const Value& hudState) {
    // Must come first, or a jump or run in the meantime could enter here again.
    stopWatchingPlayer();
    if (!_gameStarted)
        startGame();
    ViewManager::addView("hud", hudState);
    ViewManager::removeView(view());
}

void MainMenuController::chooseNormalGame() {
    askToConfirm(GameTypes::NORMAL);
}

void MainMenuController::chooseFloodGame() {
    // With no earlier game there is nothing to lose, so flood mode starts without the question.
    if (_continuingGame)
        askToConfirm(GameTypes::FLOOD);
    else
        startNewGame(GameTypes::FLOOD);
}

void MainMenuController::openCredits() {
    ViewManager::removeView(view());
    // Passes both flags on under the keys that `initialize` reads, so that a menu opened with this
    // state shows the same set of buttons.
    ViewManager::addView("credits",
                         ValueMap{{"continuingGame", _continuingGame}, {"gameStarted", _gameStarted}});
}

} // namespace tolva
