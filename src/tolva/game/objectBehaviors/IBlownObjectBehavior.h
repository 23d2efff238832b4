#pragma once

#include "kiv/util/IBehavior.h"
#include "tolva/Prelude.h"

namespace tolva {

/// An object behaviour that answers the wind in its own way, instead of having its body pushed.
class IBlownObjectBehavior : public virtual kiv::IBehavior {
public:
    /// Called once per update while there is wind at the object's height. Both are positive toward +x.
    virtual void blow(double acceleration, double windSpeed) = 0;
};

/// The wind pushes only what does not keep pace with it.
inline bool lagsBehindWind(double velocityX, double windSpeed) {
    return (windSpeed > 0 && velocityX < windSpeed) || (windSpeed < 0 && velocityX > windSpeed);
}

} // namespace tolva
