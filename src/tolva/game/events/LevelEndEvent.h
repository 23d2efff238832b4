#pragma once

#include "tolva/Prelude.h"

namespace tolva {

/// Sent on the level when the ending has played and the descent begins.
class LevelEndEvent : public Event {
public:
    static constexpr EventType<LevelEndEvent> LEVEL_ENDING_COMPLETE{"levelEndingComplete"};

    explicit LevelEndEvent(EventType<LevelEndEvent> type) : Event(type) {}
};

} // namespace tolva
