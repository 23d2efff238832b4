/*
 * Ends a transition by releasing its target, on completion or on stop.
 */
#include "kiv/ui/transitions/Transition.h"

namespace kiv {

Transition::Transition(std::shared_ptr<DisplayObject> target, TransitionDirection direction)
    : _target(std::move(target)), _direction(direction) {}

void Transition::update(double) {
    if (complete())
        onComplete();
}

void Transition::stop() {
    dispose();
}

void Transition::dispose() {
    _target = nullptr;
}

void Transition::onComplete() {
    // Disposal comes first, so listeners of the event already find a null target.
    dispose();
    dispatchEvent(Event(Event::COMPLETE));
}

} // namespace kiv
