#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "tolva/game/effects/SpriteParticleEffect.h"

namespace tolva {

/// One drifting seed, which lasts until it is well out of sight.
class DandelionSeedParticle final : public kiv::Particle {
public:
    /// The seed ends when `graphicBounds`, placed at it, miss the view.
    DandelionSeedParticle(const kiv::Effect& effect, double movementDirection, double rotation,
                          const Rectangle& graphicBounds)
        : _effect(&effect), _movementDirection(movementDirection), _rotation(rotation),
          _graphicBounds(graphicBounds) {}

    double rotation() const { return _rotation; }
    double movementDirection() const { return _movementDirection; }

    /// Turns the picture the short way toward upright, by at most this angle.
    void straighten(double maxAngle);
    /// Changes course by the angle.
    void steer(double angle, double speed);

    bool completed() const override;

private:
    const kiv::Effect* _effect;
    double _movementDirection;
    double _rotation;
    Rectangle _graphicBounds;
};

/// The seeds of a dandelion clock, wandering off at a steady speed.
class DandelionSeedEffect final : public SpriteParticleEffect, public virtual kiv::IConfigurable {
public:
    void configure(const Value& configuration) override;
    /// `particles` lists the seeds, each with `x`, `y` and `rotation`.
    void initialize(const Value& state = {}) override;
    void update(double frameTime) override;

    void draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const kiv::OptionalColorTransform& parentColorTransform = {}) override;

private:
    Matrix matrixOf(const kiv::Particle& particle, const Matrix& world) const override;

    int _speed = 0;
    double _rotationSpeed = 0;
    double _directionChangeSpeed = 0;
    /// The picture's own bounds, not the renderer's, which vary with the size of the window; and a margin.
    Rectangle _graphicBounds;
};

} // namespace tolva
