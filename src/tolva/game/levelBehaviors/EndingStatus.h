#pragma once

#include "tolva/Prelude.h"

namespace tolva {

enum class EndingStatus {
    NotStarted,
    /// She has won and drifts upward.
    ApproachStart,
    /// She turns her feet to the moon.
    ApproachSpin,
    /// Upside down, she waits to touch it.
    ApproachEnd,
    /// The scene on the moon plays and leads her.
    Playing,
    /// She has jumped off.
    ReturnStart,
    /// She turns upright again.
    ReturnSpin,
    /// She has her parachute and her controls.
    ReturnEnd,
};

inline EnumTags describeEnum(EndingStatus) {
    return {"NOT_STARTED", "APPROACH_START", "APPROACH_SPIN", "APPROACH_END",
            "PLAYING",     "RETURN_START",   "RETURN_SPIN",   "RETURN_END"};
}

} // namespace tolva
