#pragma once

#include "kiv/ui/layout/LayoutManager.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Ties one control of a screen to the stage, at the distances that it has in the square design:
///
///     StageLayout(*layoutManager(), *_jumpButton).fromRight().fromBottom();
///
/// The control must be on the stage, where the artwork put it.
class StageLayout {
public:
    StageLayout(kiv::LayoutManager& layout, DisplayObject& control) : _layout(layout), _control(control) {}

    StageLayout& fromRight() { return anchorX(1); }
    StageLayout& fromBottom() { return anchorY(1); }
    StageLayout& fromHorizontalCenter() { return anchorX(0.5); }
    StageLayout& fromCenter() { return anchorX(0.5).anchorY(0.5); }
    /// Gives it the stage's size.
    StageLayout& stretch();

private:
    StageLayout& anchorX(double fraction);
    StageLayout& anchorY(double fraction);

    kiv::LayoutManager& _layout;
    DisplayObject& _control;
};

} // namespace tolva
