/*
 * Twelve consecutive ranks decide what covers what: effects at 11 hide the player at 9, who hides
 * props at 6. There are no gaps, so a new layer in between means renumbering those in front.
 */
#pragma once

/// Drawing depths, from back to front.
namespace tolva::SceneObjectDepths {

inline constexpr int TREES = 1;
inline constexpr int TRANSITION_PLATFORMS = 2;
inline constexpr int BACKGROUND_EFFECTS = 3;
inline constexpr int PLATFORMS = 4;
inline constexpr int CHECKPOINTS = 5;
inline constexpr int PROPS = 6;
inline constexpr int BLOWN_GRASS = 7;
inline constexpr int GRAPHICS = 8;
inline constexpr int PLAYER = 9;
inline constexpr int FRONT_PROPS = 10;
inline constexpr int EFFECTS = 11;
inline constexpr int TEXT = 12;

} // namespace tolva::SceneObjectDepths
