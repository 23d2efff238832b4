#pragma once

#include "kiv/Prelude.h"

namespace kiv {

class IBehaviorOwner;

/// A piece of logic that its owner, a level or a game object, switches on and off.
///
/// A behaviour opts into the rest by also being `IConfigurable`, `IUpdateable` (called only while active),
/// `IPersistent` or `IDisposable`.
class IBehavior : public virtual Object {
public:
    /// Unique within the owner, and the key of the behaviour's entry in the owner's state.
    virtual const std::string& id() const = 0;
    virtual bool active() const = 0;
    /// Null once the behaviour has been disposed.
    virtual IBehaviorOwner* owner() const = 0;

    /// `state` is the behaviour's entry in the owner's state, or null.
    virtual void activate(const Value& state = {}) = 0;
    virtual void deactivate() = 0;
};

} // namespace kiv
