#pragma once

#include "tolva/controllers/PlayController.h"

namespace tolva::touchscreen {

/// Goes on drawing the paused level, without updating it, while the application is in the foreground.
class PlayController final : public tolva::PlayController {
public:
    using tolva::PlayController::PlayController;

    void initialize(const Value& state = {}) override;
    void deinitialize() override;

protected:
    void onLevelPaused() override;
    void onLevelResumed() override;
    void onInputAction(kiv::InputEvent& event) override;

private:
    void setPausedDrawing(bool drawing);
    void onPausedFrame() { draw(); }

    bool _applicationActive = false;
};

} // namespace tolva::touchscreen
