#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Turning input into actions has started or stopped.
class InputMonitorEvent : public Event {
public:
    static constexpr EventType<InputMonitorEvent> STARTED{"startedMonitoring"};
    static constexpr EventType<InputMonitorEvent> STOPPED{"stoppedMonitoring"};

    explicit InputMonitorEvent(EventType<InputMonitorEvent> type) : Event(type) {}
};

} // namespace kiv
