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

/// A placement as its level's author finds it, for the errors in creating it: `the log "log_15" at
/// (3124, -375)`, or without the id when it has none.
std::string placementName(const std::optional<std::string>& id, const std::string& typeID,
                          const Value& state);

} // namespace kiv
