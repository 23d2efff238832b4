#pragma once

#include "platform/events/Event.h"

namespace platform {

enum class KeyLocation { Standard, Left, Right, NumPad };

/// Sent to the focused object, or to the stage when there is none. Either way the stage's capturing
/// listeners hear it first and its other listeners last. A held key repeats `KEY_DOWN`.
class KeyboardEvent : public Event {
public:
    static constexpr EventType<KeyboardEvent> KEY_DOWN{"keyDown"};
    static constexpr EventType<KeyboardEvent> KEY_UP{"keyUp"};

    KeyboardEvent(EventType<KeyboardEvent> type, int keyCode, EventOptions options = {.bubbles = true})
        : Event(type, options), keyCode(keyCode) {}

    /// One of `Key`.
    int keyCode;
    int charCode = 0;
    KeyLocation keyLocation = KeyLocation::Standard;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
};

} // namespace platform
