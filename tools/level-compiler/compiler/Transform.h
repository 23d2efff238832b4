#pragma once

#include "platform/geometry/Point.h"

#include <string_view>

namespace levels {

/// How the game places a piece: scaled first (a negative factor mirrors it), then turned, then moved.
struct Pose {
    platform::Point position;
    /// Radians.
    double rotation = 0;
    platform::Point scale{1, 1};
};

/// Reads a `transform` attribute as SVG defines it: a list of `matrix`, `translate`, `rotate` and `scale`
/// calls with their short forms, separated by spaces or commas. A turn written in degrees keeps its exact
/// value, so that a layout edited by hand and one saved by a drawing program compile alike. Throws `Error`,
/// saying what to write instead, for what a placement cannot hold: a skew, or a turn that the physics
/// cannot take.
Pose readTransform(std::string_view transform);

} // namespace levels
