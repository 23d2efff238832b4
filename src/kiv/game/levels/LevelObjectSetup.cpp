#include "kiv/game/levels/LevelObjectSetup.h"

namespace kiv {

std::string placementName(const std::optional<std::string>& id, const std::string& typeID,
                          const Value& state) {
    std::string name = "the " + typeID + (id ? " \"" + *id + "\"" : "");
    try {
        if (const auto position = state.find<Point>("position"))
            name += " at (" + numberText(position->x) + ", " + numberText(position->y) + ")";
    } catch (const Error&) {
        // A position that cannot be read is the error itself, which the caller names.
    }
    return name;
}

} // namespace kiv
