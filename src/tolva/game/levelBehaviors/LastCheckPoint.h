#pragma once

#include "platform/geometry/Point.h"
#include "tolva/Prelude.h"

#include <memory>
#include <optional>

namespace kiv {
class Level;
}

namespace tolva {

class GameState;

/// The game in play. Null when a level runs without one.
std::shared_ptr<GameState> findCurrentGame();

/// Where a checkpoint stands, and how she starts again from it.
struct CheckPointPlace {
    Point position;
    Point playerSpawnOffset;
    int playerSpawnDirection;
};

/// The checkpoint that the game in play has last crossed, whether or not it is in the scene. None when
/// there is no game or no crossing, or when the saved ID names no checkpoint of this level.
std::optional<CheckPointPlace> findLastCheckPoint(const kiv::Level& level);

} // namespace tolva
