#pragma once

#include "kiv/ui/transitions/GraphicTransition.h"

namespace kiv {

/// Tints the target toward a solid colour on its way out, and from that colour on its way in.
class ColorFadeTransition : public GraphicTransition {
public:
    ColorFadeTransition(std::shared_ptr<DisplayObject> target, TransitionDirection direction,
                        double duration = 1, unsigned color = 0);

    /// Also reads `color`, black when absent.
    void configure(const Value& configuration) override;
    void dispose() override;

protected:
    void updatePosition(double progress) override;

private:
    unsigned _color;
};

} // namespace kiv
