#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// A tint, or none for the picture's own colours.
using OptionalColorTransform = std::optional<ColorTransform>;

/// Whether what is opaque stays opaque under a tint.
inline bool keepsOpacity(const OptionalColorTransform& tint) {
    return !tint || (tint->alphaMultiplier == 1 && tint->alphaOffset == 0);
}

/// Graphics store a blend mode and pass it on, but each renderer blends in its own fixed way.
inline constexpr std::string_view NORMAL_BLEND_MODE = "normal";

} // namespace kiv
