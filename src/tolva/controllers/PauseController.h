#pragma once

#include "kiv/game/controllers/MenuControllerBase.h"
#include "tolva/ui/MuteBinding.h"

namespace tolva {

class PauseView;

/// Holds the level still until the player resumes or goes to the main menu.
class PauseController : public kiv::MenuControllerBase {
public:
    PauseController(std::string id, std::shared_ptr<DisplayObject> view);

    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    /// Lets the level run again and removes the screen. The view that follows is added first.
    void close();

protected:
    void onInputAction(kiv::InputEvent& event) override;

private:
    void resume();
    void openMainMenu();

    std::shared_ptr<PauseView> _view;
    std::optional<MuteBinding> _soundEffectsBinding;
    std::optional<MuteBinding> _musicBinding;
};

} // namespace tolva
