#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Advances once per frame.
class IUpdateable : public virtual Object {
public:
    /// `frameTime` is the step in seconds.
    virtual void update(double frameTime) = 0;
};

} // namespace kiv
