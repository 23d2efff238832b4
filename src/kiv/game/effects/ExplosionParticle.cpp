/*
 * Picks a new direction, speed and scale at each `initialize`, from the ranges that `configure`
 * has stored.
 */
#include "kiv/game/effects/ExplosionParticle.h"

#include "kiv/math/MathUtility.h"

namespace kiv {

double ExplosionParticle::Range::pick() const {
    return MathUtility::randomFloat(min, max);
}

void ExplosionParticle::configure(const Value& configuration) {
    AnimationParticle::configure(configuration);
    _rotateToDirection = configuration.get("rotateToDirection", false);

    const auto maxSpeed = configuration.find<double>("maxSpeed");
    // Without `maxSpeed`, `speed` serves as both ends of the range. Fractions are cut off, so 2.9
    // becomes 2.
    const double minSpeed = configuration.get(maxSpeed ? "minSpeed" : "speed", 0.0);
    _speedRange = {std::trunc(minSpeed), std::trunc(maxSpeed.value_or(minSpeed))};

    const auto maxScale = configuration.find<double>("maxScale");
    const double minScale = maxScale ? configuration.get("minScale", 0.0) : configuration.get("scale", 1.0);
    _scaleRange = {minScale, maxScale.value_or(minScale)};
}

void ExplosionParticle::initialize(const Value& state) {
    AnimationParticle::initialize(state);

    const double angle = MathUtility::randomFloat(0, 2 * PI);
    // The base call has just reset the velocity, so it is set only now.
    setVelocity(Point{std::cos(angle), std::sin(angle)} * _speedRange.pick());
    setRotation(_rotateToDirection ? angle : 0);

    const double scale = _scaleRange.pick();
    setScaleX(scale);
    setScaleY(scale);
}

} // namespace kiv
