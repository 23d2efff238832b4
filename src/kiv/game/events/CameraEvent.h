#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Sent on a camera after its view port has jumped.
class CameraEvent : public Event {
public:
    static constexpr EventType<CameraEvent> REPOSITIONED{"cameraRepositioned"};

    explicit CameraEvent(EventType<CameraEvent> type) : Event(type) {}
};

} // namespace kiv
