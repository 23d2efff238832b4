#pragma once

#include "tolva/Prelude.h"

namespace tolva {

/// A level behaviour that knows how much play a death would lose.
class ILevelCheckPointBehavior : public virtual Object {
public:
    /// Seconds since the last checkpoint was crossed, or since the level was loaded.
    virtual double checkPointElapsedTime() const = 0;
};

} // namespace tolva
