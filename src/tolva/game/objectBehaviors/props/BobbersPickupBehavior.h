#pragma once

#include "kiv/game/physics/PickUpBehaviorBase.h"
#include "tolva/Prelude.h"

namespace tolva {

/// The prize of the secret room. She wears it from the moment of collecting, and it never shows again in
/// any game.
class BobbersPickupBehavior final : public kiv::PickUpBehaviorBase {
public:
    using PickUpBehaviorBase::PickUpBehaviorBase;

    void activate(const Value& state = {}) override;

private:
    void applyPickUp(kiv::GameObject& collector) override;
};

} // namespace tolva
