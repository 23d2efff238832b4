#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace kiv {
class AnimationGraphic;
}

namespace tolva {

/// Plays its object's animation once whenever a touch begins: a bush rustles as she runs through it.
class ContactAnimationBehavior final : public BodyBehaviorBase, public virtual kiv::IConfigurable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

private:
    void onContact(const kiv::Contact& contact) override;

    std::string _graphicID;
    std::shared_ptr<kiv::AnimationGraphic> _graphic;
};

} // namespace tolva
