#pragma once

#include "kiv/util/IBehavior.h"
#include "tolva/Prelude.h"

namespace tolva {

/// The level behaviour that raises the water. There is water only while it is active.
class IFloodModeBehavior : public virtual kiv::IBehavior {
public:
    /// The world y of the surface.
    virtual double waterPositionY() const = 0;
};

} // namespace tolva
