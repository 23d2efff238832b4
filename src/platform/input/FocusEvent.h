#pragma once

#include "platform/events/Event.h"

namespace platform {

/// An object gained or lost the keyboard focus; `Stage::focus` already gives the new holder. It bubbles.
class FocusEvent : public Event {
public:
    static constexpr EventType<FocusEvent> FOCUS_IN{"focusIn"};
    static constexpr EventType<FocusEvent> FOCUS_OUT{"focusOut"};

    explicit FocusEvent(EventType<FocusEvent> type) : Event(type, {.bubbles = true}) {}
};

} // namespace platform
