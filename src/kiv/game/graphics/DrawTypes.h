#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// A tint, or none for the picture's own colours.
using OptionalColorTransform = std::optional<ColorTransform>;

/// Graphics store a blend mode and pass it on, but each renderer blends in its own fixed way.
inline constexpr std::string_view NORMAL_BLEND_MODE = "normal";

} // namespace kiv
