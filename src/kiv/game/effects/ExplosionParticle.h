#pragma once

#include "kiv/game/effects/AnimationParticle.h"

namespace kiv {

/// Flies off in a straight line, in a random direction.
class ExplosionParticle : public AnimationParticle {
public:
    /// Further keys: `rotateToDirection`; `minSpeed` and `maxSpeed`, or `speed`, in whole units a second;
    /// `minScale` and `maxScale`, or `scale`.
    void configure(const Value& configuration) override;
    void initialize(const Value& state = {}) override;

private:
    struct Range {
        double min;
        double max;

        double pick() const;
    };

    bool _rotateToDirection = false;
    Range _speedRange{0, 0};
    Range _scaleRange{1, 1};
};

} // namespace kiv
