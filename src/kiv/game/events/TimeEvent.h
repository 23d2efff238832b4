#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Sent on a level around each of its updates.
class TimeEvent : public Event {
public:
    /// Before the clock advances and the behaviours run.
    static constexpr EventType<TimeEvent> UPDATING{"updating"};
    /// After the scene graph has been updated.
    static constexpr EventType<TimeEvent> UPDATE{"update"};

    explicit TimeEvent(EventType<TimeEvent> type, double elapsedTime = 0)
        : Event(type), elapsedTime(elapsedTime) {}

    /// The length of this step in seconds, not the level's clock.
    double elapsedTime;
};

} // namespace kiv
