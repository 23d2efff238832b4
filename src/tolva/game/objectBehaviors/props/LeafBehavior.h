#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace platform {
class Sound;
}

namespace tolva {

/// A dead leaf of a random tint. It flutters in the air, lies still on the ground, and is swept along by the
/// player. One with a `maxDuration` then fades away and leaves the scene.
class LeafBehavior final : public BodyBehaviorBase,
                           public virtual kiv::IConfigurable,
                           public virtual kiv::IUpdateable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void update(double frameTime) override;

private:
    void onContact(const kiv::Contact& contact) override;
    void age(double frameTime);
    void flutter(double frameTime);
    /// Adds to the sideways velocity, and then holds the leaf to its top speed.
    void push(double velocityX);

    unsigned _playerContactGroup = 0;
    double _playerVelocityMultiplier = 0;
    int _maxSpeed = 0;
    int _jerk = 0;
    int _maxAcceleration = 0;
    int _angularAcceleration = 0;
    double _maxAngularVelocity = 0;
    ColorTransform _colorTransform1;
    ColorTransform _colorTransform2;
    std::optional<double> _maxDuration;
    double _fadeDuration = 0;
    /// Null for a silent leaf.
    std::shared_ptr<Sound> _impactSound;

    /// In the last step.
    bool _contactingGround = false;
    double _accelerationX = 0;
    double _duration = 0;
};

} // namespace tolva
