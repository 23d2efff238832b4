#pragma once

#include "kiv/game/physics/shapes/IPhysicsShape.h"

namespace kiv {

/// A circle in its body's pixels. A new centre or radius counts when the shape next enters the world.
class ICircleShape : public virtual IPhysicsShape {
public:
    virtual Point center() const = 0;
    virtual void setCenter(Point center) = 0;
    virtual double radius() const = 0;
    virtual void setRadius(double radius) = 0;
};

} // namespace kiv
