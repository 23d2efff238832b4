/*
 * Creates its whole burst in `initialize`, from the batches that `configure` has read. The base
 * class then updates and removes the particles, and its helpers draw and measure them.
 */
#include "kiv/game/effects/ExplosionEffect.h"

#include "kiv/game/effects/ExplosionParticle.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/math/MathUtility.h"

namespace kiv {

// A fixed `count` wins. Otherwise a `maxCount` of 5 with a `minCount` of 2 gives a random number
// in that range, and without a `maxCount` the answer is 1.
int ExplosionEffect::Batch::pickCount() const {
    if (count)
        return *count;
    return maxCount ? MathUtility::random(minCount, *maxCount) : 1;
}

void ExplosionEffect::configure(const Value& configuration) {
    _particleTypes.clear();
    for (const Value& entry : configuration.get("particles", ValueArray{})) {
        _particleTypes.push_back({
            .count = entry.find<int>("count"),
            .minCount = entry.get("minCount", 0),
            .maxCount = entry.find<int>("maxCount"),
            .type = entry.get("type", typeOf<ExplosionParticle>()),
            .configuration = entry["configuration"],
        });
    }
}

void ExplosionEffect::initialize(const Value& state) {
    // The base call empties the particle list, so the burst is added after it.
    ParticleEffect::initialize(state);
    for (const Batch& batch : _particleTypes) {
        for (int remaining = batch.pickCount(); remaining > 0; --remaining) {
            auto particle = batch.type->create<AnimationParticle>();
            if (!batch.configuration.isNull())
                particle->configure(batch.configuration);
            // This must precede `addParticle`, which initialises the particle and so starts its
            // animation; that throws without a draw context.
            particle->setDrawContext(sceneGraph()->drawContext());
            addParticle(std::move(particle));
        }
    }
}

void ExplosionEffect::draw(DrawContext3D& drawContext, const Matrix& parentMatrix,
                           const OptionalColorTransform& parentColorTransform) {
    drawAnimationParticles(drawContext, parentMatrix, parentColorTransform);
}

Rectangle ExplosionEffect::getBounds(const Matrix& matrix) const {
    return animationParticleBounds(matrix);
}

} // namespace kiv
