/*
 * Estimates her running speed on the ground from input and acceleration, not from her body's
 * velocity.
 */
#include "tolva/game/objectBehaviors/player/RunSpeed.h"

#include "kiv/math/MathUtility.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"

namespace tolva {

double RunSpeed::magnitude() const {
    return std::abs(_speed);
}

void RunSpeed::update(const PlayerMovementBehavior& movement, double frameTime) {
    const double input = movement.movementAccelerationX();
    const double change = movement.acceleration() * frameTime;
    // Taking the real velocity in the air gives the estimate its start on landing. Without input,
    // a change of 10 takes 25 to 15, 5 and 0.
    if (!movement.contactingGround())
        _speed = movement.velocity().x;
    else if (input != 0)
        _speed = kiv::MathUtility::clamp(_speed + input * change, -movement.maxSpeed(), movement.maxSpeed());
    else
        _speed = magnitude() > change ? _speed - std::copysign(change, _speed) : 0;
}

} // namespace tolva
