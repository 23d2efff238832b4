#pragma once

#include "kiv/util/IBehavior.h"
#include "tolva/game/levelBehaviors/LevelStatus.h"

namespace tolva {

/// The level behaviour that decides whether the level is lost or won.
class ILevelStatusBehavior : public virtual kiv::IBehavior {
public:
    virtual LevelStatus status() const = 0;
};

} // namespace tolva
