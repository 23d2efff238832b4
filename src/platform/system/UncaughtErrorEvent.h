#pragma once

#include "platform/events/Event.h"

#include <exception>

namespace platform {

/// An error that reached the main loop. Cancel the event to carry on; otherwise the application ends.
class UncaughtErrorEvent : public Event {
public:
    static constexpr EventType<UncaughtErrorEvent> UNCAUGHT_ERROR{"uncaughtError"};

    explicit UncaughtErrorEvent(const std::exception& error)
        : Event(UNCAUGHT_ERROR, {.cancelable = true}), error(error) {}

    const std::exception& error;
};

} // namespace platform
