#pragma once

#include "platform/core/Value.h"
#include "tolva/Prelude.h"

/// Lists of resource IDs whose pictures share a texture, or as few as the screen's scale allows.
namespace tolva::SpriteSheets {

ValueArray playerPlatformsAndProps();
ValueArray largeScenery();
ValueArray secretLevel();

} // namespace tolva::SpriteSheets
