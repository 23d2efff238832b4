#pragma once

#include "kiv/ui/layout/LayoutConstraintBase.h"

namespace kiv {

/// Keeps the target's y at an offset from a fraction of the anchor's height, 0 being its top edge.
class YPositionConstraint final : public LayoutConstraintBase {
public:
    YPositionConstraint(DisplayObject& target, DisplayObject& anchor, double anchorPosition = 0,
                        double offset = 0)
        : LayoutConstraintBase(target, anchor), anchorPosition(anchorPosition), offset(offset) {}

    /// Keeps the offset that the target has now.
    static std::shared_ptr<YPositionConstraint>
    fromCurrentOffset(DisplayObject& target, DisplayObject& anchor, double anchorPosition = 0);

    double anchorPosition;
    double offset;

protected:
    void constrain(DisplayObject& target) override;
};

} // namespace kiv
