#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Writes its own plain form, in place of the field-by-field conversion.
class IObjectSerializable : public virtual Object {
public:
    virtual Value serializeToObject(const Value& options = {}) const = 0;
};

} // namespace kiv
