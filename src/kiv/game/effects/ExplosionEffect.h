#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/effects/ParticleEffect.h"

namespace kiv {

/// A burst of animated particles from one point.
class ExplosionEffect : public ParticleEffect, public virtual IConfigurable {
public:
    /// Key: `particles`, a list of batches. Each may have `count`, or `minCount` and `maxCount`; a `type`
    /// of `AnimationParticle` other than `ExplosionParticle`; and that type's `configuration`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;

    void draw(DrawContext3D& drawContext, const Matrix& parentMatrix = {},
              const OptionalColorTransform& parentColorTransform = {}) override;
    Rectangle getBounds(const Matrix& matrix = {}) const override;

private:
    struct Batch {
        std::optional<int> count;
        int minCount;
        std::optional<int> maxCount;
        const Type* type;
        Value configuration;

        int pickCount() const;
    };

    std::vector<Batch> _particleTypes;
};

} // namespace kiv
