#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/graphics/gpu/DrawingAhead.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

#include <vector>

namespace platform {
class BitmapData;
class Sound;
} // namespace platform

namespace kiv {
class AnimationGraphic;
}

namespace tolva {

class PlayerMovementBehavior;

/// Opens a parachute when it is activated. The girl then drifts down, and run input sets her swinging.
/// It comes after the movement behaviour, and counts in updates, not in seconds.
class PlayerParachuteBehavior final : public BodyBehaviorBase,
                                      public virtual kiv::IConfigurable,
                                      public virtual kiv::IUpdateable {
public:
    using BodyBehaviorBase::BodyBehaviorBase;

    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    void deactivate() override;
    void update(double frameTime) override;
    /// Rasterises the parachute's parts and draws its frames at a scale on a thread of their own, ahead of
    /// its activation, which would otherwise draw them all in the frame in which it opens. They are kept
    /// until then, or until the behaviour goes with its level, which stops a drawing that has not ended.
    void prepare(double scale);

private:
    void brake();
    void swing();

    double _maxVelocityY = 0;
    double _velocityDampingX = 0;
    double _freeSwingSpeed = 0;
    double _movementSwingSpeed = 0;
    double _maxAngle = 0;
    Value _parachuteGraphic;
    std::shared_ptr<Sound> _openSound;

    struct Prepared {
        /// Held while the sheet is made, so that drawing it again, at another scale, rasterises nothing.
        std::vector<std::shared_ptr<const BitmapData>> rasters;
        kiv::TextureUtility::DrawnFrames frames;
        /// Not when the drawing was stopped.
        bool complete = false;
    };

    /// The sheet's frames and the rasters of its parts, from `prepare` until it opens; written by `_drawing`
    /// until that is done.
    std::shared_ptr<Prepared> _prepared;
    kiv::DrawingAhead _drawing;
    std::weak_ptr<PlayerMovementBehavior> _movement;
    std::shared_ptr<kiv::AnimationGraphic> _graphic;
};

} // namespace tolva
