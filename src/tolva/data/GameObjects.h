#pragma once

#include "tolva/Prelude.h"

/// The types from which every object of every level is built. They are written in `objectTypes/`.
namespace tolva::GameObjects {

// The friction of the ground. She runs at her best from 3 upward.
inline constexpr double SPRING_PLATFORM_FRICTION = 3;
inline constexpr double SUMMER_PLATFORM_FRICTION = 3;
inline constexpr double FALL_PLATFORM_FRICTION = 3;
inline constexpr double WINTER_PLATFORM_FRICTION = 1.5;
inline constexpr double SPACE_PLATFORM_FRICTION = 3;
inline constexpr double LOG_PLATFORM_FRICTION = 3;

/// A list of `kiv::GameObjectSetup`, for the level setup model. It is built once and never changed.
const Value& objects();

} // namespace tolva::GameObjects
