#pragma once

#include "kiv/game/views/MenuViewBase.h"
#include "tolva/ui/MuteCheckBoxes.h"

namespace tolva {

/// The pause screen. It opens with the keyboard focus on `resumeButton`.
class PauseView : public kiv::MenuViewBase {
public:
    PauseView();

    InteractiveObject& resumeButton() const { return *_resumeButton; }
    InteractiveObject& mainMenuButton() const { return *_mainMenuButton; }
    const std::shared_ptr<MuteMusicCheckBox>& muteMusicCheckBox() const { return _muteMusicCheckBox; }
    const std::shared_ptr<MuteSoundEffectsCheckBox>& muteSoundEffectsCheckBox() const {
        return _muteSoundEffectsCheckBox;
    }

    void initialize(const Value& state = {}) override;

protected:
    /// The controls as the focus keys visit them, top to bottom.
    virtual std::vector<std::shared_ptr<InteractiveObject>> focusOrder() const;
    void initLayout() override;

private:
    std::shared_ptr<InteractiveObject> _resumeButton;
    std::shared_ptr<InteractiveObject> _mainMenuButton;
    std::shared_ptr<MuteMusicCheckBox> _muteMusicCheckBox;
    std::shared_ptr<MuteSoundEffectsCheckBox> _muteSoundEffectsCheckBox;
};

} // namespace tolva
