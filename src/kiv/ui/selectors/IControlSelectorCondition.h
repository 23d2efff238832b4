#pragma once

#include "kiv/Prelude.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// A test of one control, with which it is created and which it must not keep alive. One that is also an
/// `EventDispatcher` sends `Event::CHANGE` whenever its value may have changed.
class IControlSelectorCondition : public virtual Object {
public:
    using ConstructorArguments = Arguments<std::shared_ptr<DisplayObject>>;

    virtual bool conditionPassed() const = 0;
};

using SelectorConditions = std::vector<std::shared_ptr<IControlSelectorCondition>>;

} // namespace kiv
