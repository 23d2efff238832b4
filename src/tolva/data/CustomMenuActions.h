#pragma once

/// The game's additions to the framework's menu actions.
namespace tolva::CustomMenuActions {

inline constexpr int FULL_SCREEN = 100;
inline constexpr int MUTE = 101;

} // namespace tolva::CustomMenuActions
