#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Can be started, stopped and started again.
class IInitializable : public virtual Object {
public:
    /// Each implementer defines the form of its state.
    virtual void initialize(const Value& state = {}) = 0;
    virtual void deinitialize() = 0;
};

} // namespace kiv
