#pragma once

#include "tolva/Prelude.h"

namespace tolva {

/// The seasons of the climb, from the bottom up. Each has its music.
enum class LevelSection { Spring, Summer, Fall, Winter, Space };

inline EnumTags describeEnum(LevelSection) {
    return {"SPRING", "SUMMER", "FALL", "WINTER", "SPACE"};
}

} // namespace tolva
