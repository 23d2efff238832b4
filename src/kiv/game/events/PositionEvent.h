#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Sent on a game object about a place in the world.
class PositionEvent : public Event {
public:
    /// The object is about to jump to `position`; it still stands at the old one.
    static constexpr EventType<PositionEvent> REPOSITIONED{"repositioned"};
    static constexpr EventType<PositionEvent> TARGET_POSITION_REACHED{"targetPositionReached"};

    PositionEvent(EventType<PositionEvent> type, Point position) : Event(type), position(position) {}

    Point position;
};

} // namespace kiv
