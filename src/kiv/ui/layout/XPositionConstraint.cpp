/*
 * Ties the target's x to a point across the anchor's width.
 */
#include "kiv/ui/layout/XPositionConstraint.h"

namespace kiv {

std::shared_ptr<XPositionConstraint>
XPositionConstraint::fromCurrentOffset(DisplayObject& target, DisplayObject& anchor, double anchorPosition) {
    auto constraint = std::make_shared<XPositionConstraint>(target, anchor, anchorPosition);
    // Uses the target's own x, not its bounds, so it does not matter where its content begins
    // relative to its origin.
    constraint->offset = target.x() - constraint->anchorX(anchorPosition);
    return constraint;
}

void XPositionConstraint::constrain(DisplayObject& target) {
    target.setX(anchorX(anchorPosition) + offset);
}

} // namespace kiv
