#pragma once

#include "kiv/ui/selectors/EventSelectorConditionBase.h"
#include "platform/input/FocusEvent.h"

namespace kiv {

/// Passes while the keyboard focus is on or inside the control, if it came after the condition was made.
class FocusSelectorCondition final : public EventSelectorConditionBase {
public:
    explicit FocusSelectorCondition(const std::shared_ptr<DisplayObject>& control = nullptr)
        : EventSelectorConditionBase(control, FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT) {}
};

} // namespace kiv
