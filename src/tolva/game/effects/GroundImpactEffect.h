#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/effects/ParticleEffect.h"
#include "tolva/Prelude.h"

namespace tolva {

/// The puffs of dust that shoot out to both sides of a hard landing. A harder one has more and faster puffs.
class GroundImpactEffect final : public kiv::ParticleEffect, public virtual kiv::IConfigurable {
public:
    void configure(const Value& configuration) override;
    /// `impact` is the landing's strength. The configured maxima hold at 1, the default, and more exceeds
    /// them.
    void initialize(const Value& state = {}) override;

    void draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const kiv::OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

private:
    void addPuff(double direction, double impact);

    int _minParticles = 0;
    int _maxParticles = 0;
    int _minSpeed = 0;
    int _maxSpeed = 0;
    /// Above or below the horizontal.
    double _maxAngle = 0;
    Value _particleConfig;
};

} // namespace tolva
