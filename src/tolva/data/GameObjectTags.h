#pragma once

/// Bits of an object type's tags mask. A query matches objects that have any of its bits.
namespace tolva::GameObjectTags {

inline constexpr unsigned PLATFORM = 0x1;
/// Pure decoration.
inline constexpr unsigned GRAPHIC = 0x2;
inline constexpr unsigned PLAYER = 0x4;
inline constexpr unsigned CHECKPOINT = 0x8;
inline constexpr unsigned PROP = 0x10;
/// Moved by the wind.
inline constexpr unsigned BLOWN = 0x20;
/// Keeps its state while streamed out; other objects are dropped for good.
inline constexpr unsigned PERSISTENT = 0x40;
/// Streams out only together with its whole group.
inline constexpr unsigned GROUPED = 0x80;

} // namespace tolva::GameObjectTags
