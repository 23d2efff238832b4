/*
 * Makes one object's height follow another's, with the offset given directly or taken from the
 * present layout.
 */
#include "kiv/ui/layout/HeightConstraint.h"

#include "kiv/ui/DisplayUtility.h"

namespace kiv {

std::shared_ptr<HeightConstraint> HeightConstraint::fromCurrentOffset(DisplayObject& target,
                                                                      DisplayObject& anchor) {
    auto constraint = std::make_shared<HeightConstraint>(target, anchor);
    // A target of 80 beside an anchor of 100 gives -20, so an anchor of 150 later makes it 130.
    constraint->offset = constraint->targetBounds().height - constraint->anchorBounds().height;
    return constraint;
}

void HeightConstraint::constrain(DisplayObject& target) {
    DisplayUtility::setObjectSize(target, DisplayUtility::KEEP_SIZE, anchorBounds().height + offset);
}

} // namespace kiv
