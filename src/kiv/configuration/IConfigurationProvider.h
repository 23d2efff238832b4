#pragma once

#include "kiv/Prelude.h"

namespace kiv {

using KeyPath = std::vector<std::string>;

/// A source of the configuration tree. It ends `load` with `Event::COMPLETE` or `ErrorEvent::ERROR`.
class IConfigurationProvider : public virtual EventDispatcher {
public:
    virtual void load() = 0;
    virtual bool loaded() const = 0;
    /// Null for a path that leads nowhere.
    virtual Value getValue(const KeyPath& keyPath) const = 0;
    /// Makes the missing maps along the path, which has at least one key.
    virtual void setValue(const KeyPath& keyPath, Value value) = 0;
};

} // namespace kiv
