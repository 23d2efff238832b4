#pragma once

#include "kiv/IInitializable.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Starts and stops one view for `ViewManager`, which creates it with the view's ID and the view.
class IController : public virtual IInitializable {
public:
    using ConstructorArguments = Arguments<std::string, std::shared_ptr<DisplayObject>>;

    virtual const std::string& id() const = 0;
    virtual const std::shared_ptr<DisplayObject>& view() const = 0;
};

} // namespace kiv
