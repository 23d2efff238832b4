#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Reads its own plain form, in place of the field-by-field conversion.
class IObjectDeserializable : public virtual Object {
public:
    virtual void deserializeFromObject(const Value& data, const Value& options = {}) = 0;
};

} // namespace kiv
