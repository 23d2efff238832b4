#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Whether a transition shows its target or hides it.
enum class TransitionDirection { In, Out };

inline EnumTags describeEnum(TransitionDirection) {
    return {"IN", "OUT"};
}

} // namespace kiv
