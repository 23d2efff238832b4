#pragma once

/// Bits of a shape's group and mask. Two shapes touch when the group of each is in the mask of the other.
namespace tolva::ContactGroups {

inline constexpr unsigned PLAYER = 0x1;
inline constexpr unsigned PLATFORM = 0x2;
inline constexpr unsigned CHECKPOINT = 0x4;
inline constexpr unsigned PROP = 0x8;
inline constexpr unsigned PICKUP = 0x10;
inline constexpr unsigned ALL = 0xFFF;

} // namespace tolva::ContactGroups
