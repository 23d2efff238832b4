#pragma once

#include "kiv/game/levels/LevelSetup.h"
#include "tolva/Prelude.h"

namespace tolva::levels {

/// Both the type ID and the instance ID of the girl.
inline const std::string PLAYER = "player";

/// These two come without their placements.
kiv::LevelSetup mainLevel();
kiv::LevelSetup secretLevel();

/// What both levels share: the camera, and the behaviours "physics" and "input".
kiv::CameraSetup playerCamera();
kiv::BehaviorSetup physics();
kiv::BehaviorSetup input();

/// The larger entries of the main level.
kiv::BehaviorSetup ending();
kiv::BehaviorSetup flood();
/// The behaviour that rasterises the sprite sheets, the backgrounds and the moon ahead of play.
kiv::BehaviorSetup preload();
/// The farthest first.
std::vector<kiv::BackgroundSetup> skyAndHills();
kiv::BackgroundSetup snow();

/// Where the placements of a level are, beside the game.
std::string placementsFile(const std::string& levelID);
/// The placements that the level compiler made for a level. A missing or damaged list is an error that
/// names its file.
std::vector<kiv::LevelObjectSetup> readPlacements(const std::string& levelID);

} // namespace tolva::levels
