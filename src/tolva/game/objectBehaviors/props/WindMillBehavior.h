#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"
#include "tolva/game/objectBehaviors/IBlownObjectBehavior.h"

namespace platform {
class Sound;
}

namespace kiv {
class ISpinJoint;
}

namespace tolva {

/// Pins a wheel to a fixed axis, about which the wind and the player's weight turn it. It creaks each time it
/// gets up to speed.
class WindMillBehavior final : public BodyBehaviorBase,
                               public virtual IBlownObjectBehavior,
                               public virtual kiv::IConfigurable,
                               public virtual kiv::IUpdateable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

    /// A wind toward +x turns it clockwise.
    void blow(double acceleration, double windSpeed) override;

private:
    void createJoint();

    Point _jointPosition;
    double _windSpinMultiplier = 0;
    std::shared_ptr<Sound> _spinSound;
    double _spinSoundMinSpeed = 0;

    std::shared_ptr<kiv::IPhysicsBody> _axisBody;
    std::shared_ptr<kiv::ISpinJoint> _joint;
    bool _spinSoundMinSpeedExceeded = false;
};

} // namespace tolva
