#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/effects/ParticleEffect.h"
#include "kiv/game/graphics/RendererHandle.h"
#include "tolva/Prelude.h"

namespace tolva {

/// One grain of dust, which fades as it ages.
class CrumbleParticle final : public kiv::Particle {
public:
    explicit CrumbleParticle(double duration) : _duration(duration) {}

    double elapsedTime() const { return _elapsedTime; }
    double duration() const { return _duration; }
    double alpha() const { return std::max(0.0, 1 - _elapsedTime / _duration); }

    void update(double frameTime) override;
    bool completed() const override { return _elapsedTime >= _duration; }

private:
    double _duration;
    double _elapsedTime = 0;
};

/// The dust under a crumbling platform: grains trickle from a strip, faster and faster, until time is up.
class CrumbleParticleEffect final : public kiv::ParticleEffect, public virtual kiv::IConfigurable {
public:
    void configure(const Value& configuration) override;
    /// Keys: `duration`, for which grains are released, and `particleSpawnBounds`.
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    void update(double frameTime) override;
    bool completed() const override { return _elapsedTime >= _duration && particles().empty(); }

    /// The parent's tint is not applied.
    void draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const kiv::OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

private:
    void acquireRenderer();
    double particleDelay() const;
    void releaseParticle();

    std::string _graphicID;
    Point _gravity;
    double _particleDuration = 0;
    double _minParticleDelay = 0;
    double _maxParticleDelay = 0;

    double _duration = 0;
    Rectangle _particleSpawnBounds;
    double _elapsedTime = 0;
    double _timeSinceParticle = 0;
    kiv::RendererHandle<kiv::ISpriteRenderer> _renderer;
};

} // namespace tolva
