/*
 * Makes one object's width follow another's, with the offset given directly or taken from the
 * present layout.
 */
#include "kiv/ui/layout/WidthConstraint.h"

#include "kiv/ui/DisplayUtility.h"

namespace kiv {

std::shared_ptr<WidthConstraint> WidthConstraint::fromCurrentOffset(DisplayObject& target,
                                                                    DisplayObject& anchor) {
    auto constraint = std::make_shared<WidthConstraint>(target, anchor);
    // A target of 120 beside an anchor of 100 gives 20, so an anchor of 150 later makes it 170.
    constraint->widthOffset = constraint->targetBounds().width - constraint->anchorBounds().width;
    return constraint;
}

void WidthConstraint::constrain(DisplayObject& target) {
    DisplayUtility::setObjectSize(target, anchorBounds().width + widthOffset, DisplayUtility::KEEP_SIZE);
}

} // namespace kiv
