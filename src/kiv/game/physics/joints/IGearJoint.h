#pragma once

#include "kiv/game/physics/joints/IPhysicsJoint.h"

namespace kiv {

/// Couples two spin or prism joints, so that the travel of the first plus `ratio` times that of the second
/// stays constant. Its bodies are their second bodies. They are added before it, and it ends with either.
class IGearJoint : public virtual IPhysicsJoint {
public:
    virtual std::shared_ptr<IPhysicsJoint> joint1() const = 0;
    virtual void setJoint1(const std::shared_ptr<IPhysicsJoint>& joint) = 0;
    virtual std::shared_ptr<IPhysicsJoint> joint2() const = 0;
    virtual void setJoint2(const std::shared_ptr<IPhysicsJoint>& joint) = 0;

    /// Acts at once.
    virtual double ratio() const = 0;
    virtual void setRatio(double ratio) = 0;
};

} // namespace kiv
