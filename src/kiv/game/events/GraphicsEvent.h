#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Sent on a scene graph to ask for a frame at once, even while the level is paused.
class GraphicsEvent : public Event {
public:
    static constexpr EventType<GraphicsEvent> INVALIDATED{"graphicsInvalidated"};

    explicit GraphicsEvent(EventType<GraphicsEvent> type) : Event(type) {}
};

} // namespace kiv
