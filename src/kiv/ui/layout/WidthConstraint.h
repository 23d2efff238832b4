#pragma once

#include "kiv/ui/layout/LayoutConstraintBase.h"

namespace kiv {

/// Gives the target the anchor's width plus an offset.
class WidthConstraint final : public LayoutConstraintBase {
public:
    WidthConstraint(DisplayObject& target, DisplayObject& anchor, double widthOffset = 0)
        : LayoutConstraintBase(target, anchor), widthOffset(widthOffset) {}

    /// Keeps the present difference in width.
    static std::shared_ptr<WidthConstraint> fromCurrentOffset(DisplayObject& target, DisplayObject& anchor);

    double widthOffset;

protected:
    void constrain(DisplayObject& target) override;
};

} // namespace kiv
