#pragma once

/// The actions of play. They travel on the level, and so never meet the menu actions of the same numbers.
namespace tolva::GameInputActions {

inline constexpr int MOVE_LEFT = 1;
inline constexpr int MOVE_RIGHT = 2;
inline constexpr int JUMP = 3;

} // namespace tolva::GameInputActions
