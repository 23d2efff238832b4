#pragma once

#include "kiv/ui/selectors/EventSelectorConditionBase.h"
#include "platform/input/MouseEvent.h"

namespace kiv {

/// Passes while the pointer is over the control.
class HoverSelectorCondition final : public EventSelectorConditionBase {
public:
    explicit HoverSelectorCondition(const std::shared_ptr<DisplayObject>& control = nullptr)
        : EventSelectorConditionBase(control, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT) {}
};

} // namespace kiv
