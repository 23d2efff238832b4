#pragma once

#include "kiv/mvc/Controller.h"
#include "tolva/Prelude.h"

namespace tolva::touchscreen {

/// Asks for the scene "start" on its first frame, so that the splash picture fades out like any scene.
class SplashController final : public kiv::Controller {
public:
    using Controller::Controller;

    void initialize(const Value& state = {}) override;
    void deinitialize() override;

private:
    void onEnterFrame();
};

} // namespace tolva::touchscreen
