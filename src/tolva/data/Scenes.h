#pragma once

#include "platform/core/Value.h"
#include "tolva/Prelude.h"

namespace tolva::Scenes {

// The screens of the game, as the view manager reads them. Each table is built once and never changed.

inline constexpr const char* DEFAULT_SCENE_ID = "splash";

const Value& transitions();
/// By scene ID: its views, from back to front.
const Value& scenes();
/// By view ID: its classes and their configuration.
const Value& views();

} // namespace tolva::Scenes
