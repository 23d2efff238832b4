#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// A step in loading or unloading a level. Sent on the level, then on the level model.
class LevelEvent : public Event {
public:
    /// A listener that prevents the default creates the placed objects itself.
    static constexpr EventType<LevelEvent> LOADING_OBJECTS{"levelLoadingObjects"};
    static constexpr EventType<LevelEvent> LOADED{"levelLoaded"};
    /// The level has been disposed by then.
    static constexpr EventType<LevelEvent> UNLOADED{"levelUnloaded"};

    LevelEvent(EventType<LevelEvent> type, std::string levelID, bool cancelable = false)
        : Event(type, {.cancelable = cancelable}), levelID(std::move(levelID)) {}

    std::string levelID;
};

} // namespace kiv
