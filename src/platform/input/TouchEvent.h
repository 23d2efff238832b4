#pragma once

#include "platform/events/Event.h"
#include "platform/geometry/Point.h"

#include <cstdint>

namespace platform {

/// What the stage makes of fingers. In both modes the first finger down also acts as the pointer.
enum class TouchInputMode { Pointer, TouchPoint };

/// What one finger does, sent to the object under it in `TouchInputMode::TouchPoint`.
/// A finger rolls over an object before it begins there, and rolls out after it has ended.
class TouchEvent : public Event {
public:
    static constexpr EventType<TouchEvent> TOUCH_BEGIN{"touchBegin"};
    static constexpr EventType<TouchEvent> TOUCH_MOVE{"touchMove"};
    static constexpr EventType<TouchEvent> TOUCH_END{"touchEnd"};
    /// A finger was lifted from the object on which it began.
    static constexpr EventType<TouchEvent> TOUCH_TAP{"touchTap"};
    /// These two do not bubble.
    static constexpr EventType<TouchEvent> TOUCH_ROLL_OVER{"touchRollOver"};
    static constexpr EventType<TouchEvent> TOUCH_ROLL_OUT{"touchRollOut"};

    explicit TouchEvent(EventType<TouchEvent> type, std::int64_t touchPointID = 0, Point stagePosition = {},
                        EventOptions options = {.bubbles = true})
        : Event(type, options), touchPointID(touchPointID), stagePosition(stagePosition) {}

    std::int64_t touchPointID;
    Point stagePosition;
};

} // namespace platform
