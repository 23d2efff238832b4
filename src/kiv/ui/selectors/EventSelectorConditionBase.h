/*
 * Holds the listening and the flag that the focus and hover conditions share; they merely choose
 * the two event types.
 */
#pragma once

#include "kiv/IDisposable.h"
#include "kiv/ui/selectors/IControlSelectorCondition.h"
#include "platform/display/DisplayObject.h"

namespace kiv {

/// Passes from one event of its control until another, and sends `Event::CHANGE` after each of them.
class EventSelectorConditionBase : public IControlSelectorCondition,
                                   public IDisposable,
                                   public EventDispatcher {
public:
    bool conditionPassed() const override { return _passed; }
    void dispose() override;

protected:
    template <class E>
    EventSelectorConditionBase(const std::shared_ptr<DisplayObject>& control, EventType<E> begin,
                               EventType<E> end)
        : _control(control) {
        // Without a control nothing is listened to, so the condition stays false.
        if (!control)
            return;
        control->addEventListener(begin, this, &EventSelectorConditionBase::onBegin);
        control->addEventListener(end, this, &EventSelectorConditionBase::onEnd);
    }

private:
    void onBegin();
    void onEnd();

    // Weak, so that a condition does not keep its control alive.
    std::weak_ptr<DisplayObject> _control;
    // Starts false even if the control is already in the wanted state.
    bool _passed = false;
};

} // namespace kiv
