/*
 * Ties the target's y to a point on the anchor plus an offset.
 */
#include "kiv/ui/layout/YPositionConstraint.h"

namespace kiv {

std::shared_ptr<YPositionConstraint>
YPositionConstraint::fromCurrentOffset(DisplayObject& target, DisplayObject& anchor, double anchorPosition) {
    auto constraint = std::make_shared<YPositionConstraint>(target, anchor, anchorPosition);
    // Inverts the sum in constrain, so constraining right afterwards leaves y unchanged.
    constraint->offset = target.y() - constraint->anchorY(anchorPosition);
    return constraint;
}

void YPositionConstraint::constrain(DisplayObject& target) {
    target.setY(anchorY(anchorPosition) + offset);
}

} // namespace kiv
