#pragma once

#include "kiv/ui/layout/LayoutConstraintBase.h"

namespace kiv {

/// Keeps the target's x at an offset from a fraction of the anchor's width, 0 being its left edge.
class XPositionConstraint final : public LayoutConstraintBase {
public:
    XPositionConstraint(DisplayObject& target, DisplayObject& anchor, double anchorPosition = 0,
                        double offset = 0)
        : LayoutConstraintBase(target, anchor), anchorPosition(anchorPosition), offset(offset) {}

    /// Keeps the offset that the target has now.
    static std::shared_ptr<XPositionConstraint>
    fromCurrentOffset(DisplayObject& target, DisplayObject& anchor, double anchorPosition = 0);

    double anchorPosition;
    double offset;

protected:
    void constrain(DisplayObject& target) override;
};

} // namespace kiv
