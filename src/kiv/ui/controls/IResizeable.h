#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// A control that lays itself out at a size instead of being stretched to it.
class IResizeable : public virtual Object {
public:
    /// A value that is absent or negative keeps that dimension.
    virtual void setSize(std::optional<double> width = {}, std::optional<double> height = {}) = 0;
    /// Measured from the control's origin.
    virtual Point getSize() const = 0;
};

} // namespace kiv
