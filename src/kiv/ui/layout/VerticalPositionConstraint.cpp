/*
 * Ties a point down the target's height to a point down the anchor's by moving the target, without
 * resizing it.
 */
#include "kiv/ui/layout/VerticalPositionConstraint.h"

namespace kiv {

std::shared_ptr<VerticalPositionConstraint>
VerticalPositionConstraint::fromCurrentOffset(DisplayObject& target, DisplayObject& anchor,
                                              double targetPosition, double anchorPosition) {
    auto constraint =
        std::make_shared<VerticalPositionConstraint>(target, anchor, targetPosition, anchorPosition);
    const Rectangle bounds = constraint->targetBounds();
    constraint->offset = bounds.top() + targetPosition * bounds.height - constraint->anchorY(anchorPosition);
    return constraint;
}

void VerticalPositionConstraint::constrain(DisplayObject& target) {
    // With both positions 0.5, no offset, the anchor's middle at 300 and a height of 100, y
    // becomes 250.
    target.setY(anchorY(anchorPosition) + offset - targetPosition * targetBounds().height);
}

} // namespace kiv
