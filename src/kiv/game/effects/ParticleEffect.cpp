/*
 * Owns a list of particles and ties their lives to the effect's. Particles are initialised when
 * added and deinitialised when removed, whether one by one after completing or all together when
 * the effect starts or ends.
 */
#include "kiv/game/effects/ParticleEffect.h"

#include "kiv/game/effects/AnimationParticle.h"

namespace kiv {

void ParticleEffect::addParticle(std::shared_ptr<Particle> particle) {
    _particles.push_back(particle);
    particle->initialize();
}

void ParticleEffect::removeParticle(Particle& particle) {
    particle.deinitialize();
    std::erase(_particles, share(&particle));
}

void ParticleEffect::initialize(const Value& state) {
    Effect::initialize(state);
    removeAllParticles();
}

void ParticleEffect::deinitialize() {
    removeAllParticles();
    Effect::deinitialize();
}

void ParticleEffect::update(double frameTime) {
    Effect::update(frameTime);
    // The size is read anew on each pass, so a particle added during an update is reached too.
    for (std::size_t index = 0; index < _particles.size();) {
        // This shared copy keeps the particle alive while it is being removed.
        const auto particle = _particles[index];
        particle->update(frameTime);
        // Removal shifts the rest down, so the index stays: once particle 1 of three is gone, the
        // former particle 2 stands at 1.
        if (particle->completed())
            removeParticle(*particle);
        else
            ++index;
    }
}

void ParticleEffect::drawAnimationParticles(DrawContext3D& drawContext, const Matrix& parentMatrix,
                                            const OptionalColorTransform& parentColorTransform) {
    const Matrix world = worldTransform(parentMatrix);
    for (const auto& particle : _particles)
        static_cast<AnimationParticle&>(*particle).draw(drawContext, world, parentColorTransform);
}

Rectangle ParticleEffect::animationParticleBounds(const Matrix& matrix) const {
    return boundsOfParts(_particles, matrix, [](const Particle& particle, const Matrix& world) {
        return static_cast<const AnimationParticle&>(particle).getBounds(world);
    });
}

void ParticleEffect::removeAllParticles() {
    for (const auto& particle : _particles)
        particle->deinitialize();
    _particles.clear();
}

} // namespace kiv
