#pragma once

#include "kiv/game/views/PlayViewBase.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Shows the level. It takes no pointer input, and adopts the `drawContext` of its state if there is one,
/// so that nothing is rasterised again after a death.
class PlayView final : public kiv::PlayViewBase {
public:
    /// Also reads `minAbsoluteScale` and `maxScale`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;

    /// The scale at which a view of this configuration draws on a stage of this size.
    static double scaleForConfiguration(const Value& configuration, double stageWidth, double stageHeight);

protected:
    void initDrawContext(const Value& state) override;
    double getDrawContextScale(double contentWidth, double stageWidth, double contentHeight,
                               double stageHeight) const override;

private:
    /// The smallest scale, as it would be on a screen of 96 dots per inch.
    double _minAbsoluteScale = 0;
    double _maxScale = 1;
};

} // namespace tolva
