#pragma once

#include "kiv/ui/transitions/TransitionDirection.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Animates one display object into or out of view, once. It is created with its target, which is then
/// in the display tree, started at once, and updated on every frame until it is complete.
class ITransition : public virtual EventDispatcher {
public:
    using ConstructorArguments = Arguments<std::shared_ptr<DisplayObject>, TransitionDirection>;

    virtual const std::shared_ptr<DisplayObject>& target() const = 0;
    virtual TransitionDirection direction() const = 0;
    virtual bool complete() const = 0;

    virtual void start() = 0;
    virtual void update(double step) = 0;
    /// Ends it for good, complete or not, and releases all that it holds.
    virtual void stop() = 0;
};

} // namespace kiv
