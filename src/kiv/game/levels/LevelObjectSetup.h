#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// One placement of an object in a level.
struct LevelObjectSetup {
    /// The instance id; most placements need none.
    std::optional<std::string> id;
    /// Names a `GameObjectSetup`.
    std::string typeID;
    /// The object's first state, in the form of `GameObject::getState`.
    Value state;
    /// Worked out when the level is built: `bounds`, and in a group also `groupObjects` and `groupBounds`.
    Value metaData;
};

} // namespace kiv
