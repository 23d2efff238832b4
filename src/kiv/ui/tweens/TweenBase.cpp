/*
 * Advances a position by the share of the duration that a step covers, and counts passes until the
 * last one ends. `start` and `update` both go through `setPosition`, which marks the tween as
 * running and hands the eased value to the subclass.
 */
#include "kiv/ui/tweens/TweenBase.h"

namespace kiv {

void TweenBase::setPosition(double position) {
    _position = std::clamp(position, 0.0, 1.0);
    _started = true;
    updatePosition(easingFunction ? easingFunction(_position) : _position);
}

void TweenBase::start() {
    currentLoop = 0;
    setPosition(0);
}

void TweenBase::update(double step) {
    if (!_started)
        return start();

    const bool isInstant = !(duration > 0);
    const double reached = isInstant ? 1 : _position + step / duration;
    if (reached < 1)
        return setPosition(reached);

    ++currentLoop;
    const bool wasLastPass = loops > 0 && currentLoop >= loops;
    // With two loops, a first pass that reaches 1.25 goes on at 0.25, while the last one is held
    // at 1, which `complete` needs.
    setPosition(wasLastPass || isInstant ? 1 : std::fmod(reached, 1));
    if (complete()) {
        // Stopping comes first, so that a handler of the event can start the tween again.
        stop();
        dispatchEvent(Event(Event::COMPLETE));
    }
}

EasingFunction TweenBase::easingOf(const Value& configuration) {
    const Value& easing = configuration["easing"];
    if (easing.isNull())
        return {};
    return [function = easing.function()](double position) { return function({position}).as<double>(); };
}

} // namespace kiv
