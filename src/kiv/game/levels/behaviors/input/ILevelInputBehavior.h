#pragma once

#include "kiv/util/IBehavior.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Turns keys and the pointer into numbered actions. Sends `InputEvent` and `InputMonitorEvent` on the level.
class ILevelInputBehavior : public virtual IBehavior {
public:
    /// Pointer presses and moves count over `target`, which must be on the stage. The behaviour must be
    /// active. Keys that are held already count, without an event.
    virtual void startMonitoring(DisplayObject& target) = 0;
    /// Ends the actions that are active.
    virtual void stopMonitoring() = 0;

    /// Whether a key or the pointer holds the action.
    virtual bool actionIsActive(int action) const = 0;
    /// Whether the control scheme binds the action to anything.
    virtual bool actionExists(int action) const = 0;
    /// The pointer's place, for the action of its moves or, while it is down, of its press.
    virtual std::optional<Point> getActionPosition(int action) const = 0;
};

} // namespace kiv
