#pragma once

#include "tolva/Prelude.h"

namespace tolva {

/// Sent on a checkpoint when she first touches it, and again on the level once the game is saved.
class CheckPointEvent : public Event {
public:
    static constexpr EventType<CheckPointEvent> CROSSED{"crossed"};

    CheckPointEvent(EventType<CheckPointEvent> type, std::string checkPointID)
        : Event(type), checkPointID(std::move(checkPointID)) {}

    std::string checkPointID;
};

} // namespace tolva
