/*
 * Adds a horizontal lead to the target of an eased camera. Each update compares the object's x
 * with the stored one, shifts the lead toward the side of the movement and passes target plus lead
 * to easeToward.
 */
#include "tolva/game/cameras/LeadingCamera.h"

#include "kiv/game/objects/GameObject.h"
#include "kiv/math/MathUtility.h"

#include <utility>

namespace tolva {

void LeadingCamera::configure(const Value& configuration) {
    EasedTrackingCamera::configure(configuration);
    _maxLeading = configuration.get("maxLeading", 0);
    _leadingEasing = configuration.get<double>("leadingEasing");
}

void LeadingCamera::update(double frameTime) {
    const auto target = object();
    if (!target)
        return;

    const double previousX = std::exchange(_objectPreviousX, target->x());
    // A direction of 0 leaves the lead as it was. With a maximum of 100, an easing of 2 and frames
    // of 0.05, it grows from 0 to 10, then 19.
    if (const int direction = kiv::MathUtility::sign(target->x() - previousX))
        _leading += (direction * _maxLeading - _leading) * _leadingEasing * frameTime;

    easeToward({getTargetX() + _leading, getTargetY()}, frameTime);
}

void LeadingCamera::reposition() {
    const auto target = object();
    if (!target)
        return;
    _leading = 0;
    // Otherwise the next update would take the jump for movement.
    _objectPreviousX = target->x();
    EasedTrackingCamera::reposition();
}

void LeadingCamera::initObject(kiv::GameObject& object) {
    EasedTrackingCamera::initObject(object);
    _objectPreviousX = object.x();
}

} // namespace tolva
