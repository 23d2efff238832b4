/*
 * Adds up time steps, waits out the delay, then passes progress to updatePosition.
 */
#include "kiv/ui/transitions/GraphicTransition.h"

#include <algorithm>

namespace kiv {

GraphicTransition::GraphicTransition(std::shared_ptr<DisplayObject> target, TransitionDirection direction,
                                     double duration)
    : Transition(std::move(target), direction), _duration(duration) {}

void GraphicTransition::setPosition(double position) {
    _position = std::max(0.0, std::min(position, _duration));
    if (target())
        updatePosition(progress());
}

bool GraphicTransition::complete() const {
    // Without a duration the position is 0 from the start, so completion waits for the first step
    // past the delay.
    return _duration > 0 ? _position >= _duration : _advanced;
}

void GraphicTransition::configure(const Value& configuration) {
    _duration = configuration.get("duration", 1.0);
    _delay = configuration.get("delay", 0.0);
}

void GraphicTransition::start() {
    Transition::start();
    setPosition(0);
}

void GraphicTransition::update(double step) {
    _elapsedTime += step;
    if (_elapsedTime < _delay)
        return;

    _advanced = true;
    // The step that ends the delay counts in full: with a delay of 1 and steps of 0.4, the third
    // sets the position to 0.4.
    setPosition(_position + step);
    // Comes last, since completion releases the target.
    Transition::update(step);
}

void GraphicTransition::updatePosition(double) {}

double GraphicTransition::progress() const {
    if (_duration > 0)
        return _position / _duration;
    return _advanced ? 1 : 0;
}

} // namespace kiv
