#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/effects/Effect.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace platform {
class Sound;
}

namespace kiv {
class AnimationGraphic;
struct EffectSetup;
} // namespace kiv

namespace tolva {

enum class CrumblingPlatformStatus {
    Normal,
    /// Shaking and shedding dust, but still solid.
    Crumbling,
    Falling,
    /// Falling through everything.
    Dissipated,
};

inline EnumTags describeEnum(CrumblingPlatformStatus) {
    return {"NORMAL", "CRUMBLING", "FALLING", "DISSIPATED"};
}

/// Gives way a moment after the player lands on top. The object's first animation shows it crumbling.
class CrumblingPlatformBehavior final : public BodyBehaviorBase,
                                        public virtual kiv::IConfigurable,
                                        public virtual kiv::IPersistent,
                                        public virtual kiv::IUpdateable {
public:
    using Status = CrumblingPlatformStatus;
    using BodyBehaviorBase::BodyBehaviorBase;

    Status status() const { return _status; }

    /// An unknown `particleEffect` is an error.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    /// Dust that is still falling runs its course.
    void deactivate() override;
    void update(double frameTime) override;

    Value getState() const override;
    void restoreState(const Value& state) override;

private:
    void onContact(const kiv::Contact& contact) override;
    bool isLandingOnTop(const kiv::Contact& contact) const;
    void showCrumbling();
    void removeDust();
    void enter(Status status);
    /// Makes the body static or dynamic, and solid or not, as it is in that status.
    void fitBodyTo(Status status);

    unsigned _crumbleContactGroup = 0;
    double _crumbleDelay = 0;
    double _dissipateDelay = 0;
    double _maxAngularVelocity = 0;
    std::shared_ptr<const kiv::EffectSetup> _particleEffectType;
    Rectangle _particleSpawnBounds;
    std::shared_ptr<Sound> _crumbleSound;

    Status _status = Status::Normal;
    double _stateTimeElapsed = 0;
    kiv::EffectRef _particleEffect;
    std::shared_ptr<kiv::AnimationGraphic> _graphic;
};

} // namespace tolva
