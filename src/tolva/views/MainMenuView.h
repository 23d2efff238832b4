/*
 * Declares a menu whose sets of buttons replace one another, while the two check boxes stay the
 * same throughout.
 */
#pragma once

#include "kiv/game/views/MenuViewBase.h"
#include "tolva/ui/MuteCheckBoxes.h"

namespace tolva {

/// The main menu, which shows one set of buttons at a time.
class MainMenuView final : public kiv::MenuViewBase {
public:
    MainMenuView();

    /// The set on show, in focus order.
    const std::vector<std::shared_ptr<InteractiveObject>>& buttons() const { return _buttons; }
    const std::shared_ptr<MuteMusicCheckBox>& muteMusicCheckBox() const { return _muteMusicCheckBox; }
    const std::shared_ptr<MuteSoundEffectsCheckBox>& muteSoundEffectsCheckBox() const {
        return _muteSoundEffectsCheckBox;
    }

    // Resets the menu to the new game set without the flood, whatever was shown before.
    void initialize(const Value& state = {}) override;

    void showNewGame(bool floodUnlocked = false);
    void showContinueGame(bool floodUnlocked = false);
    void showConfirmNewGame();

protected:
    void initLayout() override;

private:
    // The names must not be empty, as the first one takes the focus, and their order becomes the
    // focus order.
    void showButtons(std::string_view label, std::initializer_list<std::string_view> names);
    void orderCheckBoxesAfterButtons();

    std::shared_ptr<MovieClip> _buttonContainer;
    // Replaced whenever a set is shown, so a reference from buttons() then sees the new ones.
    std::vector<std::shared_ptr<InteractiveObject>> _buttons;
    std::shared_ptr<MuteMusicCheckBox> _muteMusicCheckBox;
    std::shared_ptr<MuteSoundEffectsCheckBox> _muteSoundEffectsCheckBox;
};

} // namespace tolva
