#pragma once

#include "kiv/Prelude.h"

namespace platform {
class DisplayObject;
}

namespace kiv {

/// Applies a style property that takes more than an assignment.
class IStyleUpdater : public virtual Object {
public:
    virtual void update(DisplayObject& control, const Value& value) = 0;
};

} // namespace kiv
