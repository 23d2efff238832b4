#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Takes its settings from a table entry.
class IConfigurable : public virtual Object {
public:
    /// Called once, after construction and before the object is started. The entry is shared: read only.
    virtual void configure(const Value& configuration) = 0;
};

} // namespace kiv
