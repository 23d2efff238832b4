#pragma once

#include "tolva/Prelude.h"

namespace tolva {

enum class LevelStatus {
    Active,
    /// She fell too fast, or the water reached her.
    Lost,
    /// She has reached the top, and the ending runs.
    Won,
    /// After the win, she has floated all the way down.
    Ended,
};

inline EnumTags describeEnum(LevelStatus) {
    return {"ACTIVE", "LOST", "WON", "ENDED"};
}

} // namespace tolva
