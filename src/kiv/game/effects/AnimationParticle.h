#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/effects/OneShotAnimation.h"
#include "kiv/game/effects/Particle.h"
#include "kiv/game/graphics/IDrawable.h"

namespace kiv {

/// A particle that lasts as long as its animation, a frame for each update.
class AnimationParticle : public Particle, public virtual IConfigurable, public virtual IDrawable {
public:
    /// The creator sets it before the particle is initialised.
    const std::shared_ptr<DrawContext3D>& drawContext() const { return _drawContext; }
    void setDrawContext(std::shared_ptr<DrawContext3D> drawContext) { _drawContext = std::move(drawContext); }

    double scaleX() const { return _scale.x; }
    double scaleY() const { return _scale.y; }
    double rotation() const { return _rotation; }
    void setScaleX(double scaleX);
    void setScaleY(double scaleY);
    void setRotation(double rotation);

    int frameIndex() const { return _animation.frameIndex(); }

    /// Keys: `resourceID`, `offset` from the position, and `maxStartingFrame` for a random start.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    void update(double frameTime) override;
    bool completed() const override { return _animation.completed(); }

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const;

private:
    Matrix worldTransform(const Matrix& parentMatrix) const;

    std::shared_ptr<DrawContext3D> _drawContext;
    std::string _graphicID;
    Point _offset;
    int _maxStartingFrame = 0;
    Point _scale{1, 1};
    double _rotation = 0;
    /// The scale followed by the rotation; none after a change to either.
    mutable std::optional<Matrix> _orientation;
    OneShotAnimation _animation;
};

} // namespace kiv
