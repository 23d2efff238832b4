#pragma once

#include "tolva/Prelude.h"

namespace tolva {

/// Sent on a moving platform when it starts, for the platforms that follow it.
class MovementEvent : public Event {
public:
    static constexpr EventType<MovementEvent> STARTED{"movementStarted"};

    explicit MovementEvent(EventType<MovementEvent> type) : Event(type) {}
};

} // namespace tolva
