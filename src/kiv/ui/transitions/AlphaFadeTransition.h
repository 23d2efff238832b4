#pragma once

#include "kiv/ui/transitions/GraphicTransition.h"

namespace kiv {

/// Fades the target's alpha, and leaves it at the final value however the fade ends.
class AlphaFadeTransition : public GraphicTransition {
public:
    using GraphicTransition::GraphicTransition;

    void dispose() override;

protected:
    void updatePosition(double progress) override;
};

} // namespace kiv
