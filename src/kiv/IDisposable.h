#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Holds listeners, shared resources or children that must be given back.
class IDisposable : public virtual Object {
public:
    /// Releases them for good. It may be repeated, and leaves a valid empty object.
    virtual void dispose() = 0;
};

} // namespace kiv
