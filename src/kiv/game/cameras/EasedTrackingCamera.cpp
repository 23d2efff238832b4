/*
 * Moves the view port part of the way toward the tracked object on each update, while `reposition`
 * jumps there at once and announces it. Both round to whole units and clamp to the level. Finding
 * and releasing the object is left to the base class.
 */
#include "kiv/game/cameras/EasedTrackingCamera.h"

#include "kiv/game/objects/GameObject.h"

namespace kiv {
namespace {

double wholeUnits(double coordinate) {
    return toInt32(roundHalfUp(coordinate));
}

} // namespace

void EasedTrackingCamera::configure(const Value& configuration) {
    TrackingCamera::configure(configuration);
    _easing = configuration.get("easing", 1.0);
    _offset = configuration.get("offset", Point{});
}

void EasedTrackingCamera::update(double frameTime) {
    if (object())
        easeToward({getTargetX(), getTargetY()}, frameTime);
}

void EasedTrackingCamera::easeToward(Point target, double frameTime) {
    const Point corner = viewPort().topLeft();
    // With easing 4 and a frame of 0.05 s, a gap of 100 closes by 20. A gap of 2 closes by only
    // 0.4, which rounding discards, so the glide ends there.
    const Point eased = corner + (target - corner) * _easing * frameTime;
    setViewPortPosition({clampViewPortX(eased.x), clampViewPortY(eased.y)});
}

void EasedTrackingCamera::reposition() {
    if (!object())
        return;
    setViewPortPosition({clampViewPortX(getTargetX()), clampViewPortY(getTargetY())});
    announceReposition();
}

double EasedTrackingCamera::getTargetX() const {
    return object()->x() + _offset.x - viewPort().width / 2;
}

double EasedTrackingCamera::getTargetY() const {
    return object()->y() + _offset.y - viewPort().height / 2;
}

double EasedTrackingCamera::clampViewPortX(double x) const {
    // The axes clamp independently, so the other coordinate keeps its default and its result is
    // ignored.
    return clampToLevel({.x = wholeUnits(x)}).x;
}

double EasedTrackingCamera::clampViewPortY(double y) const {
    return clampToLevel({.y = wholeUnits(y)}).y;
}

} // namespace kiv
