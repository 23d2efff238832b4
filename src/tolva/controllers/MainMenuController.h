#pragma once

#include "kiv/game/controllers/MenuControllerBase.h"
#include "kiv/game/models/ILevelModel.h"
#include "tolva/ui/MuteBinding.h"

namespace platform {
class Sound;
}

namespace kiv {
class GameObject;
}

namespace tolva {

class MainMenuView;
class PlayerMovementBehavior;

/// The menu over the live level. Play starts by a button, or as soon as she runs or jumps.
class MainMenuController final : public kiv::MenuControllerBase {
public:
    /// Ahead of a level, it makes the newest saved game current, or else starts and saves a first one.
    MainMenuController(std::string id, std::shared_ptr<DisplayObject> view);

    /// Keys: `playerObjectID`, and optionally `music`.
    void configure(const Value& configuration) override;
    /// Keys, both optional: `continuingGame`, and `gameStarted` when play has begun in this level.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    /// Announces that play begins in the live level.
    void startGame();
    /// Saves a new game of one of the `GameTypes`, and loads the level afresh for it.
    void startNewGame(std::string_view type);

protected:
    /// The focus keys work the buttons as on the other screens, but Up is also her jump, which starts play
    /// wherever she stands on ground. Escape leaves the question.
    void onInputAction(kiv::InputEvent& event) override;

private:
    void chooseGame();
    void watchPlayer();
    void stopWatchingPlayer();
    void onLevelUpdated();
    void onEnterFrame();

    void showButtons();
    void askToConfirm(std::string_view type);
    void connectButtons();
    void disconnectButtons();

    void leaveForPlay(const Value& hudState);
    void play() { leaveForPlay(ValueMap{{"newGame", true}}); }
    void continueGame() { leaveForPlay({}); }
    void chooseNormalGame();
    void chooseFloodGame();
    void confirmNewGame() { startNewGame(_typeToConfirm); }
    void openCredits();

    std::shared_ptr<MainMenuView> _view;
    std::shared_ptr<kiv::ILevelModel> _levelModel;
    std::string _playerObjectID;
    std::weak_ptr<kiv::GameObject> _playerObject;
    std::weak_ptr<PlayerMovementBehavior> _playerMovementBehavior;
    std::shared_ptr<Sound> _music;
    std::optional<MuteBinding> _soundEffectsBinding;
    std::optional<MuteBinding> _musicBinding;
    std::string_view _typeToConfirm;
    bool _continuingGame = true;
    bool _gameStarted = false;
};

} // namespace tolva
