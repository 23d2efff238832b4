#pragma once

#include <string_view>

/// The kinds of game, as a saved game names them.
namespace tolva::GameTypes {

inline constexpr std::string_view NORMAL = "normal";
/// Water rises behind the player.
inline constexpr std::string_view FLOOD = "flood";

} // namespace tolva::GameTypes
