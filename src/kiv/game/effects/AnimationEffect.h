#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/effects/Effect.h"
#include "kiv/game/effects/OneShotAnimation.h"

namespace kiv {

/// Plays one animation once, a frame for each update.
class AnimationEffect : public Effect, public virtual IConfigurable {
public:
    /// Keys: `resourceID`, and `offset`, which turns and scales with the effect.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    void update(double frameTime) override;
    bool completed() const override { return _animation.completed(); }

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

private:
    std::string _graphicID;
    Point _offset;
    OneShotAnimation _animation;
};

} // namespace kiv
