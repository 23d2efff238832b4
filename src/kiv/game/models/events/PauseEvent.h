#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Sent on the level model when its `paused` flag changes.
class PauseEvent : public Event {
public:
    static constexpr EventType<PauseEvent> PAUSED{"paused"};
    static constexpr EventType<PauseEvent> RESUMED{"resumed"};

    explicit PauseEvent(EventType<PauseEvent> type) : Event(type) {}
};

} // namespace kiv
