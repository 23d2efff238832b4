#pragma once

#include "kiv/IDisposable.h"

namespace kiv {

/// A rule that places or sizes a display object.
class ILayoutConstraint : public virtual IDisposable {
public:
    /// Applies the rule once.
    virtual void update() = 0;
};

} // namespace kiv
