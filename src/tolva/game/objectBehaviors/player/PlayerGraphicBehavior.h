#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "tolva/game/objectBehaviors/MaterialType.h"
#include "tolva/game/objectBehaviors/player/RunSpeed.h"

namespace kiv {
class AnimationSetGraphic;
struct EffectSetup;
} // namespace kiv

namespace tolva {

class ContactEvent;

/// Chooses the animation and the facing of the girl's body graphics, and raises dust where she brakes or
/// lands hard. It comes after the movement behaviour, and before all that hangs from her head.
class PlayerGraphicBehavior final : public kiv::GameObjectBehaviorBase,
                                    public virtual kiv::IConfigurable,
                                    public virtual kiv::IUpdateable {
public:
    using GameObjectBehaviorBase::GameObjectBehaviorBase;

    /// Where her head is in the frame now showing, in her own space. It is not mirrored with her facing.
    Point bodyPosition() const;

    /// Shows this animation, whatever she does, until `clearAnimation`. The rate is in frames per update.
    void setAnimation(std::string animationID, bool loop = false, double rate = 1);
    void clearAnimation() { _forcedAnimation.reset(); }
    /// Shows an animation on all body graphics, until the next update chooses again.
    void setGraphicAnimation(std::string_view animationID, bool loop, double rate = 1);

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;

private:
    struct HeadTrack {
        std::string animationID;
        /// One for each frame.
        std::vector<Point> positions;
    };

    struct ForcedAnimation {
        std::string id;
        bool loop;
        double rate;
    };

    void findGraphics();
    void raiseDustWhenBraking(const PlayerMovementBehavior& movement);
    void drawDustParticleDelay();

    void onGroundContacted(const ContactEvent& event);

    std::vector<std::string> _graphicIDs;
    double _normalSpeed = 1;
    std::vector<HeadTrack> _bodyPositions;
    std::shared_ptr<const kiv::EffectSetup> _dustParticleType;
    Point _dustParticlePosition;
    double _minDustParticleDelay = 0;
    double _maxDustParticleDelay = 0;
    std::shared_ptr<const kiv::EffectSetup> _groundContactEffectType;
    int _groundContactEffectMinSpeed = 0;
    int _groundContactEffectMaxSpeed = 0;

    std::weak_ptr<PlayerMovementBehavior> _movement;
    std::vector<std::shared_ptr<kiv::AnimationSetGraphic>> _graphics;
    std::optional<ForcedAnimation> _forcedAnimation;
    RunSpeed _runSpeed;
    double _timeSinceDustParticle = 0;
    double _dustParticleDelay = 0;
    MaterialType _groundMaterial = MaterialType::Other;
};

} // namespace tolva
