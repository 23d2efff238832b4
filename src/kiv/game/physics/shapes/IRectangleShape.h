#pragma once

#include "kiv/game/physics/shapes/IPhysicsShape.h"

namespace kiv {

/// A box in its body's pixels.
class IRectangleShape : public virtual IPhysicsShape {
public:
    virtual Rectangle bounds() const = 0;
    /// Always an error: the shape's record fixes its outline.
    virtual void setBounds(const Rectangle& bounds) = 0;
};

} // namespace kiv
