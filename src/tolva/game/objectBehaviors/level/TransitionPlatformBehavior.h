#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "tolva/data/LevelSection.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace tolva {

/// Announces on the level the section that begins at this platform, each time the player lands on it.
class TransitionPlatformBehavior final : public BodyBehaviorBase, public virtual kiv::IConfigurable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    /// Keys: `levelSection` and `transitionContactGroup`.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;

private:
    void onContact(const kiv::Contact& contact) override;

    LevelSection _levelSection = LevelSection::Spring;
    unsigned _transitionContactGroup = 0;
};

} // namespace tolva
