#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Something placed in 2D by a position, a scale and a clockwise rotation in radians.
class ITransformObject : public virtual Object {
public:
    virtual double x() const = 0;
    virtual double y() const = 0;
    virtual double scaleX() const = 0;
    virtual double scaleY() const = 0;
    virtual double rotation() const = 0;

    virtual void setX(double x) = 0;
    virtual void setY(double y) = 0;
    virtual void setScaleX(double scaleX) = 0;
    virtual void setScaleY(double scaleY) = 0;
    virtual void setRotation(double rotation) = 0;

    Point position() const { return {x(), y()}; }
    void setPosition(Point position) {
        setX(position.x);
        setY(position.y);
    }
};

} // namespace kiv
