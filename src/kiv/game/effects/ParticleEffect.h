#pragma once

#include "kiv/game/effects/Effect.h"
#include "kiv/game/effects/Particle.h"

namespace kiv {

/// An effect that lasts as long as it has particles. Subclasses add them, and supply `draw` and
/// `getBounds`.
class ParticleEffect : public Effect {
public:
    /// In order of adding.
    const std::vector<std::shared_ptr<Particle>>& particles() const { return _particles; }
    /// Initialises the particle, which zeroes its velocity: set that afterwards.
    void addParticle(std::shared_ptr<Particle> particle);
    void removeParticle(Particle& particle);
    /// Makes room, so that holding up to `count` particles allocates nothing.
    void reserveParticles(std::size_t count) { _particles.reserve(count); }

    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    /// Updates each particle, and removes those that have then completed.
    void update(double frameTime) override;
    bool completed() const override { return _particles.empty(); }

protected:
    /// `draw` and `getBounds` for an effect whose particles are all `AnimationParticle`s.
    void drawAnimationParticles(DrawContext3D& drawContext, const Matrix& parentMatrix,
                                const OptionalColorTransform& parentColorTransform);
    Rectangle animationParticleBounds(const Matrix& matrix) const;

private:
    void removeAllParticles();

    std::vector<std::shared_ptr<Particle>> _particles;
};

} // namespace kiv
