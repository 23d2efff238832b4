#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

/// Shows vector figures. The pointer on it counts as being on its container.
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return _graphics; }

protected:
    const Drawing* drawing() const override { return &_graphics; }

private:
    Graphics _graphics;
};

} // namespace platform
