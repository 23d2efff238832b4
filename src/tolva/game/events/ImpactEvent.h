#pragma once

#include "tolva/Prelude.h"

namespace kiv {
class GameObject;
}

namespace tolva {

/// Sent on a beehive when something brushes it.
class ImpactEvent : public Event {
public:
    static constexpr EventType<ImpactEvent> IMPACTED{"impacted"};

    ImpactEvent(EventType<ImpactEvent> type, kiv::GameObject* source) : Event(type), source(source) {}

    /// Null when the body that touched the hive belongs to no object.
    kiv::GameObject* source;
};

} // namespace tolva
