#pragma once

/// The action numbers that menus understand. An application adds its own above these.
namespace kiv::MenuActions {

inline constexpr int PAUSE = 1;
/// The application went to the background.
inline constexpr int DEACTIVATE = 2;
inline constexpr int RESUME = 3;
/// The application came back.
inline constexpr int ACTIVATE = 4;
inline constexpr int CLOSE = 5;
inline constexpr int SELECT_NEXT = 6;
inline constexpr int SELECT_PREVIOUS = 7;
/// Clicks the focused control.
inline constexpr int EXECUTE = 8;
inline constexpr int CONTINUE = EXECUTE;

} // namespace kiv::MenuActions
