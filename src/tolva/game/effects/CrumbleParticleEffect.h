#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "tolva/game/effects/SpriteParticleEffect.h"

namespace tolva {

/// One grain of dust, which fades as it ages.
class CrumbleParticle final : public kiv::Particle {
public:
    explicit CrumbleParticle(double duration) : _duration(duration) {}

    double elapsedTime() const { return _elapsedTime; }
    double duration() const { return _duration; }
    double alpha() const { return std::max(0.0, 1 - _elapsedTime / _duration); }

    /// Also makes a grain that is used again as good as new.
    void initialize(const Value& state = {}) override;
    void update(double frameTime) override;
    bool completed() const override { return _elapsedTime >= _duration; }

private:
    double _duration;
    double _elapsedTime = 0;
};

/// The dust under a crumbling platform: grains trickle from a strip, faster and faster, until time is up.
class CrumbleParticleEffect final : public SpriteParticleEffect, public virtual kiv::IConfigurable {
public:
    void configure(const Value& configuration) override;
    /// Keys: `duration`, for which grains are released, and `particleSpawnBounds`.
    void initialize(const Value& state = {}) override;

    void update(double frameTime) override;
    bool completed() const override { return _elapsedTime >= _duration && particles().empty(); }

    /// The parent's tint is not applied.
    void draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const kiv::OptionalColorTransform& parentColorTransform = {}) override;

private:
    Matrix matrixOf(const kiv::Particle& particle, const Matrix& world) const override;
    double particleDelay() const;
    void prepareGrains();
    void releaseParticle();

    Point _gravity;
    double _particleDuration = 0;
    double _minParticleDelay = 0;
    double _maxParticleDelay = 0;

    /// Every grain that this effect has made. Those that have left it are used again, so that a steady
    /// trickle of dust allocates nothing.
    std::vector<std::shared_ptr<CrumbleParticle>> _grains;

    double _duration = 0;
    Rectangle _particleSpawnBounds;
    double _elapsedTime = 0;
    double _timeSinceParticle = 0;
};

} // namespace tolva
