#pragma once

#include "kiv/game/events/LevelEvent.h"
#include "tolva/Prelude.h"

namespace tolva {

/// Sent on the level when play begins: at once after loading, or when she leaves the main menu.
class LevelStartedEvent : public kiv::LevelEvent {
public:
    static constexpr EventType<LevelEvent> LEVEL_STARTED{"levelStarted"};

    explicit LevelStartedEvent(EventType<LevelEvent> type) : LevelEvent(type, {}) {}
};

} // namespace tolva
