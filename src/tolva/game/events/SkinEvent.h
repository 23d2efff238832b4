#pragma once

#include "tolva/Prelude.h"

namespace tolva {

/// Sent on the player object after her graphics were replaced: whoever holds one looks it up again.
class SkinEvent : public Event {
public:
    static constexpr EventType<SkinEvent> UPDATED{"skinUpdated"};

    explicit SkinEvent(EventType<SkinEvent> type) : Event(type) {}
};

} // namespace tolva
