#pragma once

#include "tolva/Prelude.h"

namespace tolva {

/// Sent on the player object when she leaves the ground by a jump.
class JumpEvent : public Event {
public:
    static constexpr EventType<JumpEvent> JUMP{"jump"};

    explicit JumpEvent(EventType<JumpEvent> type) : Event(type) {}
};

} // namespace tolva
