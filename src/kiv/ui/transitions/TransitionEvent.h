#pragma once

#include "kiv/ui/transitions/TransitionDirection.h"

namespace kiv {

/// Sent to a view that is entering or leaving, or to each view of such a scene.
class TransitionEvent : public Event {
public:
    static constexpr EventType<TransitionEvent> STARTED{"transitionStarted"};
    static constexpr EventType<TransitionEvent> COMPLETE{"transtionComplete"};

    TransitionEvent(EventType<TransitionEvent> type, TransitionDirection direction)
        : Event(type), direction(direction) {}

    TransitionDirection direction;
};

} // namespace kiv
