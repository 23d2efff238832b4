#pragma once

#include "kiv/ui/layout/ILayoutConstraint.h"
#include "platform/display/DisplayObject.h"

namespace kiv {

/// Ties a target to the bounds of an anchor. It keeps neither alive, and does nothing once one has gone.
class LayoutConstraintBase : public ILayoutConstraint {
public:
    /// Both are measured in `coordinateSpace`, by default the parent that the target has now.
    LayoutConstraintBase(DisplayObject& target, DisplayObject& anchor,
                         DisplayObject* coordinateSpace = nullptr);

    std::shared_ptr<DisplayObject> target() const { return _target.lock(); }
    std::shared_ptr<DisplayObject> anchor() const { return _anchor.lock(); }
    std::shared_ptr<DisplayObject> coordinateSpace() const { return _coordinateSpace.lock(); }

    void update() override;
    void dispose() override;

protected:
    virtual void constrain(DisplayObject&) {}

    /// For `constrain`, and for a constraint that has just been made.
    Rectangle targetBounds() const;
    Rectangle anchorBounds() const;
    /// The place at a fraction of the anchor's width or height.
    double anchorX(double fraction) const;
    double anchorY(double fraction) const;

private:
    std::weak_ptr<DisplayObject> _target;
    std::weak_ptr<DisplayObject> _anchor;
    std::weak_ptr<DisplayObject> _coordinateSpace;
};

} // namespace kiv
