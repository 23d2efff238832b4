#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace tolva {

/// A broken-off icicle. It tumbles and can knock the player, but is out of her way once it has hit the
/// ground.
class LooseIcicleBehavior final : public BodyBehaviorBase, public virtual kiv::IConfigurable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

private:
    void onContact(const kiv::Contact& contact) override;

    /// The groups that it no longer meets after landing.
    unsigned _removedContactGroup = 0;
    double _minAngularVelocity = 0;
};

} // namespace tolva
