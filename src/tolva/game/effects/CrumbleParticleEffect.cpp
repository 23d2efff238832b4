/*
 * Releases fading grains at random points of a rectangle, with a delay that runs from the
 * configured maximum to the minimum over the effect's duration. Initialization fills a pool of
 * grains; each update then ages and accelerates those in the air and releases at most one more.
 * The pool keeps a pointer to each grain even while it is in the air, so the reference count tells
 * which ones are free.
 */
#include "tolva/game/effects/CrumbleParticleEffect.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "platform/display/Stage.h"
#include "platform/system/Environment.h"

#include <algorithm>

namespace tolva {

void CrumbleParticle::initialize(const Value& state) {
    Particle::initialize(state);
    // Without this a reused grain would keep its old age, count as completed at once and have an
    // alpha of 0.
    _elapsedTime = 0;
}

void CrumbleParticle::update(double frameTime) {
    Particle::update(frameTime);
    _elapsedTime += frameTime;
}

void CrumbleParticleEffect::configure(const Value& configuration) {
    setGraphicID(configuration.get<std::string>("graphicResourceID"));
    _gravity = configuration.get<Point>("gravity");
    _particleDuration = configuration.get<double>("particleDuration");
    _minParticleDelay = configuration.get<double>("minParticleDelay");
    _maxParticleDelay = configuration.get<double>("maxParticleDelay");
}

void CrumbleParticleEffect::initialize(const Value& state) {
    SpriteParticleEffect::initialize(state);
    _duration = state.get("duration", 1.0);
    _particleSpawnBounds = state.get("particleSpawnBounds", Rectangle());
    _elapsedTime = 0;
    // The first grain is due at once.
    _timeSinceParticle = _maxParticleDelay;
    prepareGrains();
}

/// The effect starts in a frame that may allocate; the frames that follow should not. At most one grain
/// leaves in an update, and none after the duration, so that bounds the grains in the air at once.
void CrumbleParticleEffect::prepareGrains() {
    // Grains overlap for no longer than one lives, nor for longer than they are released, so the
    // shorter time counts. With 1 and 0.5 seconds, a frame rate of 60 would give 30 grains plus
    // one.
    const double releasingTime = std::min(_duration, _particleDuration);
    // An effect that lasts no time releases nothing.
    const std::size_t mostInAir =
        releasingTime > 0
            ? static_cast<std::size_t>(toInt32(std::ceil(releasingTime * Stage::FRAME_RATE))) + 1
            : 0;
    reserveParticles(mostInAir);
    _grains.reserve(mostInAir);
    // A later run keeps the grains made before and adds only what is lacking.
    while (_grains.size() < mostInAir)
        _grains.push_back(std::make_shared<CrumbleParticle>(_particleDuration));
}

void CrumbleParticleEffect::update(double frameTime) {
    SpriteParticleEffect::update(frameTime);
    _elapsedTime += frameTime;
    for (const auto& particle : particles())
        particle->setVelocity(particle->velocity() + _gravity * frameTime);
    // This also guards the division in particleDelay: a duration of 0 returns here.
    if (_elapsedTime >= _duration)
        return;

    _timeSinceParticle += frameTime;
    if (_timeSinceParticle >= particleDelay()) {
        releaseParticle();
        _timeSinceParticle = 0;
    }
}

double CrumbleParticleEffect::particleDelay() const {
    // With delays of 0.1 and 0.5 and half of the duration gone, the result is 0.3.
    return _minParticleDelay + (_maxParticleDelay - _minParticleDelay) * (1 - _elapsedTime / _duration);
}

void CrumbleParticleEffect::releaseParticle() {
    // A count of one means that the pool alone holds the grain. If none is free, the pool grows by
    // one.
    auto spare = std::ranges::find_if(_grains, [](const auto& grain) { return grain.use_count() == 1; });
    if (spare == _grains.end())
        spare = _grains.insert(_grains.end(), std::make_shared<CrumbleParticle>(_particleDuration));
    const std::shared_ptr<CrumbleParticle> particle = *spare;
    particle->setX(_particleSpawnBounds.x + randomReal() * _particleSpawnBounds.width);
    particle->setY(_particleSpawnBounds.y + randomReal() * _particleSpawnBounds.height);
    addParticle(particle);
}

void CrumbleParticleEffect::draw(kiv::DrawContext3D&, const Matrix& parentMatrix,
                                 const kiv::OptionalColorTransform&) {
    const Matrix world = worldTransform(parentMatrix);
    for (const auto& particle : particles()) {
        // A grain that lasts 0.5 seconds and is 0.2 old gets 1 - 0.2 / 0.5 = 0.6.
        const double alpha = static_cast<const CrumbleParticle&>(*particle).alpha();
        renderer().render(matrixOf(*particle, world), ColorTransform{.alphaMultiplier = alpha});
    }
}

Matrix CrumbleParticleEffect::matrixOf(const kiv::Particle& particle, const Matrix& world) const {
    return Matrix{.tx = particle.x(), .ty = particle.y()}.then(world);
}

} // namespace tolva
