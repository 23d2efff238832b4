/*
 * Turns two control events into a flag and announces each.
 */
#include "kiv/ui/selectors/EventSelectorConditionBase.h"

namespace kiv {

void EventSelectorConditionBase::dispose() {
    if (const auto control = _control.lock())
        control->removeEventListeners(this);
    _control.reset();
}

void EventSelectorConditionBase::onBegin() {
    // Set before dispatching, because listeners read conditionPassed during the event.
    _passed = true;
    dispatchEvent(Event(Event::CHANGE));
}

void EventSelectorConditionBase::onEnd() {
    _passed = false;
    dispatchEvent(Event(Event::CHANGE));
}

} // namespace kiv
