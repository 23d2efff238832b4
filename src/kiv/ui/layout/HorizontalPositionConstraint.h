#pragma once

#include "kiv/ui/layout/LayoutConstraintBase.h"

namespace kiv {

/// Keeps a fraction of the target's width at an offset from a fraction of the anchor's.
/// The target's origin counts as its left edge.
class HorizontalPositionConstraint final : public LayoutConstraintBase {
public:
    HorizontalPositionConstraint(DisplayObject& target, DisplayObject& anchor, double targetPosition = 0,
                                 double anchorPosition = 0, double offset = 0)
        : LayoutConstraintBase(target, anchor), targetPosition(targetPosition),
          anchorPosition(anchorPosition), offset(offset) {}

    /// Takes the offset from the target's present bounds.
    static std::shared_ptr<HorizontalPositionConstraint> fromCurrentOffset(DisplayObject& target,
                                                                           DisplayObject& anchor,
                                                                           double targetPosition = 0,
                                                                           double anchorPosition = 0);

    double targetPosition;
    double anchorPosition;
    double offset;

protected:
    void constrain(DisplayObject& target) override;
};

} // namespace kiv
