#pragma once

#include "kiv/game/backgrounds/ColorBackground.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Wipes the frame with the colour that a picture has at the view's height. The picture's left column stands
/// for the whole level, from top to bottom.
class GradientColorBackground final : public kiv::ColorBackground {
public:
    /// Adds the key `resourceID`.
    void configure(const Value& configuration) override;
    void update(double frameTime) override;

private:
    std::vector<unsigned> _rowColors;
};

} // namespace tolva
