#pragma once

#include "kiv/game/views/MenuViewBase.h"
#include "tolva/Prelude.h"

namespace tolva {

/// The pages of the end credits, one on each frame that has children. She is still steered behind them,
/// so they take no pointer input.
class EndCreditsView final : public kiv::MenuViewBase {
public:
    EndCreditsView();

    /// Also centres the view from side to side.
    void resize(int width, int height) override;
};

} // namespace tolva
