#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/objects/GameObject.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

namespace platform {
class Sound;
}

namespace kiv {
class IPulleyJoint;
class PolygonGraphic;
class SceneGraphObjectEvent;
} // namespace kiv

namespace tolva {

/// One of two platforms on a rope over two pegs: as one sinks, the other rises. Left alone, both drift back
/// toward the heights at which they were activated.
///
/// The state names the other platform and this side's peg. The four may enter the scene in any order; the
/// platform that sees the last of them arrive ties the rope and draws it.
class PulleyPlatformBehavior final : public BodyBehaviorBase,
                                     public virtual kiv::IConfigurable,
                                     public virtual kiv::IPersistent,
                                     public virtual kiv::IUpdateable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    /// This side's peg; null while that is not in the scene.
    std::shared_ptr<kiv::GameObject> axle() const { return _axle.lock(); }
    /// Whether both platforms are there, and each has found its peg.
    bool allObjectsLoaded() const;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

    Value getState() const override;
    void restoreState(const Value& state) override;

private:
    std::shared_ptr<PulleyPlatformBehavior> otherSide() const;
    void initPulleyJoint();
    void untie();

    void recenter(double frameTime);
    void updateCreak(double frameTime);
    void drawRope();

    void onContact(const kiv::Contact& contact) override;
    void onSceneGraphObjectAdded(const kiv::SceneGraphObjectEvent& event);

    Point _localAnchorOffset;
    Point _axleAnchorOffsetLeft;
    Point _axleAnchorOffsetRight;
    std::string _lineGraphicID;
    int _lineCornerMargin = 0;
    int _minRecenterDistance = 0;
    int _recenterAcceleration = 0;
    std::shared_ptr<Sound> _sound;
    double _soundMinPlayerContactDuration = 0;
    unsigned _playerContactGroup = 0;

    std::optional<std::string> _axleID;
    std::optional<std::string> _otherPlatformID;
    kiv::GameObjectRef _axle;
    kiv::GameObjectRef _otherPlatform;
    /// Only a joint that this side made.
    std::shared_ptr<kiv::IPulleyJoint> _pulleyJoint;
    std::shared_ptr<kiv::PolygonGraphic> _lineGraphic;

    double _centerY = 0;
    double _playerContactDuration = 0;
    /// None while she is not on the platform.
    std::optional<int> _framesSincePlayerContact;
};

} // namespace tolva
