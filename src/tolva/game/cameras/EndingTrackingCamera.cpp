/*
 * The distance between the view taken over and the centred position is kept as an offset, which
 * each update shortens and adds to the object's current corner. The glide therefore follows a
 * moving object too.
 */
#include "tolva/game/cameras/EndingTrackingCamera.h"

#include "kiv/game/objects/GameObject.h"

namespace tolva {

void EndingTrackingCamera::configure(const Value& configuration) {
    TrackingCamera::configure(configuration);
    _offsetSpeed = configuration.get<double>("offsetSpeed");
}

void EndingTrackingCamera::initialize(const Value& state) {
    // Until the flag is set reposition does nothing, so a call during the base initialization
    // cannot move the view before its offset is measured.
    _initialized = false;
    TrackingCamera::initialize(state);
    _initialized = true;
    _offset = object() ? viewPort().topLeft() - targetCorner() : Point{};
}

void EndingTrackingCamera::deinitialize() {
    _offset = {};
    TrackingCamera::deinitialize();
}

void EndingTrackingCamera::update(double frameTime) {
    if (!object())
        return;
    // An offset of length 10, a speed of 60 and a frame of 0.05 leave 7; the lower limit of 0
    // prevents overshooting.
    _offset = _offset.normalized(std::max(_offset.length() - _offsetSpeed * frameTime, 0.0));
    moveTo(targetCorner() + _offset);
}

void EndingTrackingCamera::reposition() {
    if (!_initialized || !object())
        return;
    moveTo(targetCorner());
    announceReposition();
}

Point EndingTrackingCamera::targetCorner() const {
    return object()->position() - viewPort().size() / 2;
}

void EndingTrackingCamera::moveTo(Point corner) {
    setViewPortPosition(clampToLevel({roundHalfUp(corner.x), roundHalfUp(corner.y)}));
}

} // namespace tolva
