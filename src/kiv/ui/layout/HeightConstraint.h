#pragma once

#include "kiv/ui/layout/LayoutConstraintBase.h"

namespace kiv {

/// Gives the target the anchor's height plus an offset.
class HeightConstraint final : public LayoutConstraintBase {
public:
    HeightConstraint(DisplayObject& target, DisplayObject& anchor, double offset = 0)
        : LayoutConstraintBase(target, anchor), offset(offset) {}

    /// Keeps the present difference in height.
    static std::shared_ptr<HeightConstraint> fromCurrentOffset(DisplayObject& target, DisplayObject& anchor);

    double offset;

protected:
    void constrain(DisplayObject& target) override;
};

} // namespace kiv
