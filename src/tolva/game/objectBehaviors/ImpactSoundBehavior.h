#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/objects/GameObject.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace platform {
class Sound;
}

namespace tolva {

/// Knocks when its object is hit hard enough, more softly the farther away the listener is.
class ImpactSoundBehavior final : public BodyBehaviorBase, public virtual kiv::IConfigurable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    void configure(const Value& configuration) override;
    /// The listener is looked up now. Without one, every knock is at full volume.
    void activate(const Value& state = {}) override;

private:
    void onContact(const kiv::Contact& contact) override;
    bool isHardEnough(const kiv::Contact& contact) const;
    bool maySound() const;
    double volume() const;

    std::shared_ptr<Sound> _impactSound;
    int _minImpactSoundSpeed = 0;
    unsigned _ignoreContactGroup = 0;
    double _minSoundInterval = 0;
    std::optional<std::string> _distanceVolumeObjectID;
    /// The sound is gone at this distance, and at its loudest within `_maxVolumeDistance`.
    int _minVolumeDistance = 0;
    int _maxVolumeDistance = 0;

    kiv::GameObjectRef _distanceVolumeObject;
    std::optional<double> _lastSoundTime;
};

} // namespace tolva
