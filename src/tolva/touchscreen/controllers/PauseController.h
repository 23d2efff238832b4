#pragma once

#include "tolva/controllers/PauseController.h"

namespace tolva::touchscreen {

class PauseView;

/// Adds the button that quits the application.
class PauseController final : public tolva::PauseController {
public:
    PauseController(std::string id, std::shared_ptr<DisplayObject> view);

    void initialize(const Value& state = {}) override;
    void deinitialize() override;

private:
    void quit();

    std::shared_ptr<PauseView> _pauseView;
};

} // namespace tolva::touchscreen
