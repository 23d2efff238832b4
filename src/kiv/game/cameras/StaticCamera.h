#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/cameras/ICamera.h"

namespace kiv {

/// Shows the world from a fixed corner.
class StaticCamera : public virtual ICamera, public virtual IConfigurable {
public:
    /// Key: `viewPort`, whose size the level model replaces with the screen's.
    void configure(const Value& configuration) override {
        setViewPort(configuration.get("viewPort", viewPort()));
    }
    void update(double) override {}
    void reposition() override {}
};

} // namespace kiv
