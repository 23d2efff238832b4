#pragma once

#include "platform/events/Event.h"
#include "platform/geometry/Point.h"

namespace platform {

/// Sent to the topmost interactive object under the pointer, or to the stage when there is none.
/// The first finger on a touch screen acts as the pointer too.
class MouseEvent : public Event {
public:
    static constexpr EventType<MouseEvent> MOUSE_DOWN{"mouseDown"};
    static constexpr EventType<MouseEvent> MOUSE_UP{"mouseUp"};
    static constexpr EventType<MouseEvent> MOUSE_MOVE{"mouseMove"};
    /// A release over the object that was pressed.
    static constexpr EventType<MouseEvent> CLICK{"click"};
    /// The target changed, if only between two children of the listener.
    static constexpr EventType<MouseEvent> MOUSE_OVER{"mouseOver"};
    static constexpr EventType<MouseEvent> MOUSE_OUT{"mouseOut"};
    /// The pointer entered or left an object together with its descendants. These do not bubble.
    static constexpr EventType<MouseEvent> ROLL_OVER{"rollOver"};
    static constexpr EventType<MouseEvent> ROLL_OUT{"rollOut"};
    /// Sent to the stage when the pointer leaves the window.
    static constexpr EventType<MouseEvent> MOUSE_LEAVE{"mouseLeave"};

    explicit MouseEvent(EventType<MouseEvent> type, Point stagePosition = {}, bool buttonDown = false,
                        EventOptions options = {.bubbles = true})
        : Event(type, options), stagePosition(stagePosition), buttonDown(buttonDown) {}

    Point stagePosition;
    bool buttonDown;
};

} // namespace platform
