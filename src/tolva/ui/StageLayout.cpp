/*
 * Turns a control's place in the design into constraints that the layout manager keeps against the
 * stage.
 */
#include "tolva/ui/StageLayout.h"

#include "kiv/ui/layout/HeightConstraint.h"
#include "kiv/ui/layout/WidthConstraint.h"
#include "kiv/ui/layout/XPositionConstraint.h"
#include "kiv/ui/layout/YPositionConstraint.h"
#include "platform/display/Stage.h"
#include "platform/system/Application.h"

namespace tolva {

StageLayout& StageLayout::stretch() {
    _layout.add<kiv::WidthConstraint>(_control, *_control.stage());
    _layout.add<kiv::HeightConstraint>(_control, *_control.stage());
    return *this;
}

StageLayout& StageLayout::anchorX(double fraction) {
    // Read at the call, so the control must not have moved yet: with content 700 wide, x 650 and
    // fraction 1, the offset is -50, a distance from the right edge.
    const double offset = _control.x() - Application::CONTENT_WIDTH * fraction;
    _layout.add<kiv::XPositionConstraint>(_control, *_control.stage(), fraction, offset);
    return *this;
}

StageLayout& StageLayout::anchorY(double fraction) {
    const double offset = _control.y() - Application::CONTENT_HEIGHT * fraction;
    _layout.add<kiv::YPositionConstraint>(_control, *_control.stage(), fraction, offset);
    return *this;
}

} // namespace tolva
