#pragma once

#include "kiv/game/input/InputEvent.h"
#include "kiv/mvc/IModel.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Turns input into `InputEvent`s while it monitors.
class IInputModel : public virtual IModel, public virtual EventDispatcher {
public:
    virtual void startMonitoring(DisplayObject& target) = 0;
    /// Ends every active action.
    virtual void stopMonitoring() = 0;
    virtual bool actionIsActive(int action) const = 0;
};

} // namespace kiv
