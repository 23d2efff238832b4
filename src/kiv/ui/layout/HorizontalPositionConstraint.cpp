/*
 * Ties a point across the target's width to a point across the anchor's by moving the target,
 * without resizing it.
 */
#include "kiv/ui/layout/HorizontalPositionConstraint.h"

namespace kiv {

std::shared_ptr<HorizontalPositionConstraint>
HorizontalPositionConstraint::fromCurrentOffset(DisplayObject& target, DisplayObject& anchor,
                                                double targetPosition, double anchorPosition) {
    auto constraint =
        std::make_shared<HorizontalPositionConstraint>(target, anchor, targetPosition, anchorPosition);
    const Rectangle bounds = constraint->targetBounds();
    constraint->offset = bounds.left() + targetPosition * bounds.width - constraint->anchorX(anchorPosition);
    return constraint;
}

void HorizontalPositionConstraint::constrain(DisplayObject& target) {
    // With both positions 1, an offset of -10, the anchor's right edge at 500 and a width of 80, x
    // becomes 410.
    target.setX(anchorX(anchorPosition) + offset - targetPosition * targetBounds().width);
}

} // namespace kiv
