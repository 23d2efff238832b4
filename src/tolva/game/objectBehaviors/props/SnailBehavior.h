#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace kiv {
class AnimationSetGraphic;
}

namespace tolva {

/// Pulls into its shell when something that moves touches it, and comes out once it has been left alone,
/// and upright, for a while.
class SnailBehavior final : public BodyBehaviorBase,
                            public virtual kiv::IConfigurable,
                            public virtual kiv::IUpdateable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    bool hidden() const { return _timeSinceContact.has_value(); }

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    void onContact(const kiv::Contact& contact) override;
    bool isUpright() const;

    std::string _graphicID;
    std::string _hideAnimationID;
    std::string _unhideAnimationID;
    double _unhideDelay = 0;
    double _unhideMaxRotation = 0;

    std::shared_ptr<kiv::AnimationSetGraphic> _graphic;
    /// None while it is out of its shell.
    std::optional<double> _timeSinceContact;
};

} // namespace tolva
