#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Describes its state in plain values and returns to such a state.
class IPersistent : public virtual Object {
public:
    virtual Value getState() const = 0;
    /// Tolerates missing fields.
    virtual void restoreState(const Value& state) = 0;
};

} // namespace kiv
