#pragma once

#include "kiv/IInitializable.h"
#include "kiv/game/IUpdateable.h"

namespace kiv {

/// A moving point that belongs to a particle effect, in whose space it lives. It is never reused.
class Particle : public virtual IUpdateable, public virtual IInitializable {
public:
    double x() const { return _position.x; }
    double y() const { return _position.y; }
    Point position() const { return _position; }
    void setX(double x) { _position.x = x; }
    void setY(double y) { _position.y = y; }
    void setPosition(Point position) { _position = position; }

    /// In units per second.
    Point velocity() const { return _velocity; }
    void setVelocity(Point velocity) { _velocity = velocity; }

    virtual bool completed() const { return false; }

    /// Takes the state's `velocity`, or stops. The position stays.
    void initialize(const Value& state = {}) override { _velocity = state.get("velocity", Point{}); }
    void deinitialize() override {}
    void update(double frameTime) override { _position += _velocity * frameTime; }

private:
    Point _position;
    Point _velocity;
};

} // namespace kiv
