#pragma once

#include "platform/geometry/Matrix.h"

#include <optional>
#include <string_view>

namespace levels {

/// How the game places a piece: turned first, then scaled along the level's axes (a negative factor
/// mirrors it), then moved, as `Matrix().rotate(rotation).scale(scale.x, scale.y).translate(position)`.
struct Pose {
    platform::Point position;
    /// Radians.
    double rotation = 0;
    platform::Point scale{1, 1};
    /// The map that the transform gives, where the game draws the pose only nearly so: a piece scaled
    /// unevenly and then turned by other than quarter turns. None where the game draws it exactly.
    std::optional<platform::Matrix> written;
};

/// Reads a `transform` attribute as SVG defines it: a list of `matrix`, `translate`, `rotate` and `scale`
/// calls with their short forms, separated by spaces or commas. A turn written in degrees keeps its exact
/// value, so that a layout edited by hand and one saved by a drawing program compile alike. Throws `Error`,
/// saying what to write instead, for what a placement cannot hold: a skew, or a turn that the physics
/// cannot take.
Pose readTransform(std::string_view transform);

/// How far, in pixels, the game's drawing of a corner of `box` strays from where the written map puts it
/// at most; 0 where the game draws the pose exactly.
double strayAtCorners(const Pose& pose, const platform::Rectangle& box);

} // namespace levels
