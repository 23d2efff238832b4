#pragma once

#include "tolva/game/levelBehaviors/LevelStatus.h"

namespace tolva {

/// Sent on the level when its status changes.
class LevelStatusEvent : public Event {
public:
    static constexpr EventType<LevelStatusEvent> CHANGED{"levelStatusChanged"};

    LevelStatusEvent(EventType<LevelStatusEvent> type, LevelStatus status) : Event(type), status(status) {}

    LevelStatus status;
};

} // namespace tolva
