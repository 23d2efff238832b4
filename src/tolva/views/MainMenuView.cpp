/*
 * Shows one labelled frame of the button container at a time and rebuilds the list of buttons from
 * it. Every set goes through showButtons, which numbers the buttons from 0 and focuses the first;
 * the two main sets then number the check boxes after them. Opening the view always shows the new
 * game set, so a caller that wants another must ask for it afterwards.
 */
#include "tolva/views/MainMenuView.h"

#include "platform/assets/GraphicAssets.h"
#include "platform/display/Stage.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/ui/StageLayout.h"

namespace tolva {

MainMenuView::MainMenuView() {
    fill(GraphicAssets::get(graphicID("MainMenuView")));
    _buttonContainer = requireChild<MovieClip>("buttonContainer");
    _muteMusicCheckBox = requireChild<MuteMusicCheckBox>("muteMusicCheckBox");
    _muteSoundEffectsCheckBox = requireChild<MuteSoundEffectsCheckBox>("muteSoundEffectsCheckBox");
    _buttonContainer->gotoAndStop(1);
}

void MainMenuView::initialize(const Value& state) {
    MenuViewBase::initialize(state);
    showNewGame();
}

void MainMenuView::showNewGame(bool floodUnlocked) {
    if (floodUnlocked)
        showButtons("newGameFloodMode", {"playButton", "floodModeButton", "creditsButton"});
    else
        showButtons("newGame", {"playButton", "creditsButton"});
    orderCheckBoxesAfterButtons();
}

void MainMenuView::showContinueGame(bool floodUnlocked) {
    if (floodUnlocked)
        showButtons("continueFloodMode",
                    {"continueButton", "newGameButton", "newFloodModeGameButton", "creditsButton"});
    else
        showButtons("continue", {"continueButton", "newGameButton", "creditsButton"});
    orderCheckBoxesAfterButtons();
}

// The check boxes keep their earlier indices. Both other sets have at least two buttons, so the
// boxes stand at 2 or later, still behind the 0 and 1 used here.
void MainMenuView::showConfirmNewGame() {
    // The way back comes first, as it stands on top, so that the key that pressed the question cannot
    // throw a climb away when pressed again.
    showButtons("confirmNewGame", {"cancelNewGameButton", "confirmNewGameButton"});
}

void MainMenuView::initLayout() {
    MenuViewBase::initLayout();
    StageLayout(*layoutManager(), *requireChild("logo")).fromHorizontalCenter();
    StageLayout(*layoutManager(), *_buttonContainer).fromRight().fromBottom();
    StageLayout(*layoutManager(), *_muteMusicCheckBox).fromBottom();
    StageLayout(*layoutManager(), *_muteSoundEffectsCheckBox).fromBottom();
}

void MainMenuView::showButtons(std::string_view label, std::initializer_list<std::string_view> names) {
    // Must come before the lookups, which search the children of the frame now on show.
    _buttonContainer->gotoAndStop(label);
    _buttons.clear();
    for (const std::string_view name : names) {
        const auto button = _buttonContainer->requireChild<InteractiveObject>(name);
        // The size before the push is the button's index: 0 for the first, 1 for the second.
        button->setTabIndex(static_cast<int>(_buttons.size()));
        _buttons.push_back(button);
    }
    // Enter presses the button that is drawn lit, as on the other screens.
    if (stage())
        stage()->setFocus(_buttons.front());
}

void MainMenuView::orderCheckBoxesAfterButtons() {
    // With three buttons at 0 to 2, the boxes get 3 and 4.
    const int count = static_cast<int>(_buttons.size());
    _muteMusicCheckBox->setTabIndex(count);
    _muteSoundEffectsCheckBox->setTabIndex(count + 1);
}

} // namespace tolva
