#pragma once

#include "kiv/game/physics/joints/IPhysicsJoint.h"

namespace kiv {

/// A rope over two fixed points, which keeps `length1 + ratio × length2` constant. Lengths are in pixels.
class IPulleyJoint : public virtual IAnchoredJoint {
public:
    /// In world pixels.
    virtual Point groundAnchor1() const = 0;
    virtual void setGroundAnchor1(Point anchor) = 0;
    virtual Point groundAnchor2() const = 0;
    virtual void setGroundAnchor2(Point anchor) = 0;

    virtual double length1() const = 0;
    virtual void setLength1(double length) = 0;
    virtual double length2() const = 0;
    virtual void setLength2(double length) = 0;

    /// Kept, but not enforced: either side may take the whole rope.
    virtual double maxLength1() const = 0;
    virtual void setMaxLength1(double length) = 0;
    virtual double maxLength2() const = 0;
    virtual void setMaxLength2(double length) = 0;

    /// 1 at first, and never 0.
    virtual double ratio() const = 0;
    virtual void setRatio(double ratio) = 0;
};

} // namespace kiv
