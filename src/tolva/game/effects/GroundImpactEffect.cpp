/*
 * Makes a single burst of animated puffs on initialization and splits it between left and right.
 * The impact scales both the upper limit of their number and the range of their speeds, while
 * drawing and bounds are left to inherited helpers.
 */
#include "tolva/game/effects/GroundImpactEffect.h"

#include "kiv/game/effects/AnimationParticle.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/math/MathUtility.h"
#include "platform/system/Environment.h"

namespace tolva {

using namespace kiv::MathUtility;

void GroundImpactEffect::configure(const Value& configuration) {
    _minParticles = configuration.get<int>("minParticles");
    _maxParticles = configuration.get<int>("maxParticles");
    _minSpeed = configuration.get<int>("minSpeed");
    _maxSpeed = configuration.get<int>("maxSpeed");
    _maxAngle = configuration.get<double>("maxAngle");
    _particleConfig = configuration["particle"];
}

void GroundImpactEffect::initialize(const Value& state) {
    ParticleEffect::initialize(state);
    const double impact = state.get("impact", 1.0);
    // With 4 and 10 particles configured, an impact of 0.5 makes the upper limit 7, and an impact
    // of 0 makes it 4.
    const int count = random(_minParticles, toInt32(roundHalfUp(lerp(_minParticles, _maxParticles, impact))));
    // Either side may get the odd one.
    const int leftCount = randomReal() < 0.5 ? count / 2 : (count + 1) / 2;
    // The first puffs get PI, which points left, and the rest 0, which points right. Of 5 puffs, 2
    // or 3 go left; of 4, 2.
    for (int puff = 0; puff < count; ++puff)
        addPuff(puff < leftCount ? PI : 0, impact);
}

void GroundImpactEffect::addPuff(double direction, double impact) {
    const auto puff = std::make_shared<kiv::AnimationParticle>();
    puff->configure(_particleConfig);
    puff->setDrawContext(sceneGraph()->drawContext());
    addParticle(puff);

    const double angle = randomFloat(-_maxAngle, _maxAngle) + direction;
    // The impact narrows or widens the range from its upper end only: speeds of 50 and 150 with an
    // impact of 0.5 give 50 to 100.
    const double speed = lerp(_minSpeed, _maxSpeed, randomReal() * impact);
    puff->setVelocity(Point{std::cos(angle), std::sin(angle)} * speed);
}

void GroundImpactEffect::draw(kiv::DrawContext3D& drawContext, const Matrix& parentMatrix,
                              const kiv::OptionalColorTransform& parentColorTransform) {
    drawAnimationParticles(drawContext, parentMatrix, parentColorTransform);
}

Rectangle GroundImpactEffect::getBounds(const Matrix& matrix) const {
    return animationParticleBounds(matrix);
}

} // namespace tolva
