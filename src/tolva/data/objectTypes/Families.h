#pragma once

#include "kiv/game/objects/GameObjectSetup.h"

/// The families of object types, each in a file of its own. `GameObjects` joins them into one table.
namespace tolva::objectTypes {

using Family = std::vector<kiv::GameObjectSetup>;

/// Trees, layout pictures, checkpoints, level exits and the ending.
Family scenery();
/// Platforms and walls that stand still, and the moon.
Family fixedPlatforms();
/// Platforms that move, crumble, swing, hang from a pulley or bounce.
Family specialPlatforms();
Family player();
/// Props and creatures.
Family props();

} // namespace tolva::objectTypes
