#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Copies itself.
class ICloneable : public virtual Object {
public:
    /// A new object with the same content that shares nothing changeable with this one.
    virtual Value clone() const = 0;
};

} // namespace kiv
