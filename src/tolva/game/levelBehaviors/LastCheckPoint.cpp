/*
 * Finds the restart place by reading the level's setup data instead of the scene. The saved ID
 * leads to a placement, the placement to its object type, and the type to its `CheckPointBehavior`
 * configuration. A break anywhere in that chain gives no place.
 */
#include "tolva/game/levelBehaviors/LastCheckPoint.h"

#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSetup.h"
#include "kiv/game/models/ILevelSetupModel.h"
#include "kiv/game/objects/GameObjectSetup.h"
#include "kiv/mvc/ModelManager.h"
#include "tolva/game/objectBehaviors/level/CheckPointBehavior.h"
#include "tolva/models/IGameModel.h"
#include "tolva/models/entities/GameState.h"

namespace tolva {

std::shared_ptr<GameState> findCurrentGame() {
    const auto gameModel = kiv::ModelManager::getModel<IGameModel>();
    return gameModel ? gameModel->currentGame() : nullptr;
}

std::optional<CheckPointPlace> findLastCheckPoint(const kiv::Level& level) {
    const auto game = findCurrentGame();
    if (!game || !game->lastCheckPointID)
        return std::nullopt;

    const auto setups = kiv::ModelManager::getModel<kiv::ILevelSetupModel>();
    const auto& placements = setups->getLevel(level.id())->objects;
    const auto placement = std::ranges::find(placements, game->lastCheckPointID, &kiv::LevelObjectSetup::id);
    // A missing placement becomes a null type, so the one test below covers both lookups.
    const auto type = placement != placements.end() ? setups->getObject(placement->typeID) : nullptr;
    if (!type)
        return std::nullopt;

    const auto behavior =
        std::ranges::find(type->behaviors, typeOf<CheckPointBehavior>(), &kiv::BehaviorSetup::type);
    if (behavior == type->behaviors.end())
        return std::nullopt;
    // The position belongs to the single placement, but the spawn offset and direction come from
    // the type, so checkpoints of one type share them.
    return CheckPointPlace{placement->state.get<Point>("position"),
                           behavior->configuration.get<Point>("playerSpawnOffset"),
                           behavior->configuration.get<int>("playerSpawnDirection")};
}

} // namespace tolva
