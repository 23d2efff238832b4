#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace platform {
class Sound;
}

namespace kiv {
class AnimationGraphic;
}

namespace tolva {

/// The wobble and the sound of a bouncy object. The bounce itself comes from its shape's restitution.
class TrampolineBehavior final : public BodyBehaviorBase, public virtual kiv::IConfigurable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;

private:
    void onContact(const kiv::Contact& contact) override;

    std::string _graphicID;
    /// Contact groups, in spite of the name.
    unsigned _bouncingObjectsTag = 0;
    std::shared_ptr<Sound> _bounceSound;
    double _minBounceSoundInterval = 0;

    std::shared_ptr<kiv::AnimationGraphic> _graphic;
    std::optional<double> _lastBounceSoundTime;
};

} // namespace tolva
