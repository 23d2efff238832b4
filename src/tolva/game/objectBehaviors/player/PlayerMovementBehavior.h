#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"
#include "tolva/game/objectBehaviors/IBlownObjectBehavior.h"

namespace kiv {
class ILevelInputBehavior;
class InputEvent;
} // namespace kiv

namespace tolva {

class GravityBehavior;

/// Makes the girl run and jump, holds her on the ground and inside the level, and tells everyone else how
/// she is moving. Sends `JumpEvent` and `ContactEvent` on her object.
class PlayerMovementBehavior final : public BodyBehaviorBase,
                                     public virtual IBlownObjectBehavior,
                                     public virtual kiv::IConfigurable,
                                     public virtual kiv::IUpdateable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    /// Relative to the ground. Like the acceleration, it counts per unit of input.
    int maxSpeed() const { return _maxSpeed; }
    int acceleration() const { return _acceleration; }
    int jumpSpeed() const { return _jumpSpeed; }

    /// The sign of the last update's run input or, while input is disabled, of her velocity.
    double movementAccelerationX() const { return _movementAccelerationX; }

    /// -1 for left, 1 for right.
    int lookDirectionX() const { return _lookDirectionX; }
    void setLookDirectionX(int direction) { _lookDirectionX = direction; }
    /// Holds her facing until `clearLookDirection`.
    void forceLookDirection(int direction);
    void clearLookDirection() { _lookDirectionForced = false; }

    /// While disabled she ignores run input and the jump action, but not `jump`, and faces where she goes.
    bool inputEnabled() const { return _inputEnabled; }
    void setInputEnabled(bool enabled) { _inputEnabled = enabled; }

    /// Stays true for a few updates after her feet have left the ground.
    bool contactingGround() const { return _framesSinceGroundContact <= _maxGroundSurfaceFrames; }
    /// The shape that she last stood on; null before the first, and once that shape is gone.
    std::shared_ptr<kiv::IPhysicsShape> groundSurface() const { return _groundSurface.lock(); }
    /// This and the next two need the behaviour to be active.
    Point velocity() const { return body()->velocity(); }
    /// Her horizontal velocity as seen from `groundSurface`.
    double velocityOverGroundX() const { return velocity().x - groundVelocity().x; }
    /// The y position at which she would stand on the shape; NaN when it is not under her.
    double getGroundShapeStandPositionY(const kiv::IPhysicsShape& shape) const;

    /// She jumps in the next update if she is on the ground then, or else not at all.
    void jump() { _jumpAttempted = true; }
    /// Run input for the next update only, -1 for left and 1 for right. It adds to that of the keys.
    void setMovementAcceleration(double x) { _externalMovementAccelerationX = x; }
    void setVelocityX(double velocityX);

    /// The wind takes hold of her only in the air.
    void blow(double acceleration, double windSpeed) override;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    static constexpr int LONG_IN_THE_AIR = 10000;

    double gravityMultiplier() const;
    Point groundVelocity() const;
    double keyInput() const;
    void run(double input, double frameTime);
    double traction() const;
    void faceAlongVelocity();
    bool jumpIfAttempted();
    void snapToGround(bool jumped);
    void stayInsideLevel();

    bool isGround(const kiv::Contact& contact) const;
    void land(const kiv::Contact& contact);

    void onContact(const kiv::Contact& contact) override;
    void onInputAction(const kiv::InputEvent& event);

    int _maxSpeed = 0;
    int _acceleration = 0;
    int _jumpSpeed = 0;
    Point _addedGravity;
    int _maxGroundSnapDistance = 0;
    int _maxGroundSurfaceFrames = 0;
    double _windAccelerationMultiplier = 0;
    double _maxSurfaceFriction = 1;
    double _minSurfaceFrictionAccelerationMultiplier = 0;
    std::string _mainShapeID;

    std::weak_ptr<kiv::ILevelInputBehavior> _input;
    /// A level without one has plain gravity.
    std::weak_ptr<GravityBehavior> _gravity;
    std::shared_ptr<kiv::IMaterialShape> _mainShape;
    double _restFriction = 0;
    double _minX = 0;
    double _maxX = 0;

    bool _inputEnabled = true;
    bool _jumpAttempted = false;
    double _externalMovementAccelerationX = 0;
    double _movementAccelerationX = 0;
    int _lookDirectionX = 1;
    bool _lookDirectionForced = false;
    double _prevVelocityX = 0;

    int _framesSinceGroundContact = LONG_IN_THE_AIR;
    std::weak_ptr<kiv::IPhysicsShape> _groundSurface;
    /// The same shape, where it has a substance.
    std::weak_ptr<kiv::IMaterialShape> _groundSubstance;
    double _groundSurfaceFriction = 1;
    Point _groundPrevVelocity;
};

} // namespace tolva
