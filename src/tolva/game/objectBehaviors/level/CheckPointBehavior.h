#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IPersistent.h"
#include "tolva/data/LevelSection.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace platform {
class Sound;
}

namespace kiv {
class AnimationGraphic;
}

namespace tolva {

/// Notices the player at a checkpoint. The first touch plays the object's animation and sends
/// `CheckPointEvent::CROSSED` on the object; every touch announces the section on the level.
class CheckPointBehavior final : public BodyBehaviorBase,
                                 public virtual kiv::IConfigurable,
                                 public virtual kiv::IPersistent {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    bool crossed() const { return _crossed; }
    std::optional<LevelSection> levelSection() const { return _levelSection; }

    /// Key: `crossedSound`. `findLastCheckPoint` reads `playerSpawnOffset` and `playerSpawnDirection`
    /// from the same entry.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

    /// Keys: `section` and `crossed`. Restoring passes over a section that it does not know.
    Value getState() const override;
    void restoreState(const Value& state) override;

private:
    void onContact(const kiv::Contact& contact) override;
    void cross();
    void restoreSection(const Value& section);

    std::shared_ptr<Sound> _crossedSound;
    std::shared_ptr<kiv::AnimationGraphic> _animation;
    std::optional<LevelSection> _levelSection;
    bool _crossed = false;
};

} // namespace tolva
