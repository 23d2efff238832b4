/*
 * Holds the objects of a constraint weakly and measures them in one shared coordinate space, so
 * that derived classes only have to work out the new place or size.
 */
#include "kiv/ui/layout/LayoutConstraintBase.h"

#include "kiv/ui/DisplayUtility.h"
#include "platform/display/DisplayObjectContainer.h"

namespace kiv {

LayoutConstraintBase::LayoutConstraintBase(DisplayObject& target, DisplayObject& anchor,
                                           DisplayObject* coordinateSpace)
    : _target(share(&target)), _anchor(share(&anchor)),
      _coordinateSpace(share<DisplayObject>(coordinateSpace ? coordinateSpace : target.parent())) {
    // This is empty when no space was given and the target has no parent.
    if (_coordinateSpace.expired())
        throw Error("The target of a layout constraint must have a parent");
}

void LayoutConstraintBase::update() {
    // Holding the target here keeps it alive while it is being constrained. The bounds functions
    // dereference all three objects without a check and rely on this one.
    if (const auto constrained = target(); constrained && anchor() && coordinateSpace())
        constrain(*constrained);
}

void LayoutConstraintBase::dispose() {
    _target.reset();
    _anchor.reset();
    _coordinateSpace.reset();
}

Rectangle LayoutConstraintBase::targetBounds() const {
    return DisplayUtility::getObjectBounds(*target(), *coordinateSpace());
}

Rectangle LayoutConstraintBase::anchorBounds() const {
    return DisplayUtility::getObjectBounds(*anchor(), *coordinateSpace());
}

double LayoutConstraintBase::anchorX(double fraction) const {
    const Rectangle bounds = anchorBounds();
    // A left edge of 20, a width of 200 and a fraction of 0.5 give 120.
    return bounds.left() + fraction * bounds.width;
}

double LayoutConstraintBase::anchorY(double fraction) const {
    const Rectangle bounds = anchorBounds();
    return bounds.top() + fraction * bounds.height;
}

} // namespace kiv
