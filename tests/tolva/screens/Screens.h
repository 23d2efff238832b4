#pragma once

#include "game-harness/GameHarness.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/models/ILevelModel.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "platform/display/Stage.h"
#include "platform/input/Key.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"
#include "tolva/models/IGameModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolva {

using Names = std::vector<std::string>;

/// The buttons that the main menu shows, sorted by name.
inline Names menuButtons(const GameHarness& game) {
    Names names;
    for (const auto& child : as<DisplayObjectContainer>(&game.control("buttonContainer"))->children()) {
        if (child->name().ends_with("Button"))
            names.push_back(child->name());
    }
    std::ranges::sort(names);
    return names;
}

inline ValueArray storedGames(const GameHarness& game) {
    return game.stored("profile").get<ValueArray>("games", {});
}

inline bool isSounding(const GameHarness& game, std::string_view name) {
    return std::ranges::any_of(game.playingSounds(),
                               [&](const auto& sound) { return sound.name.ends_with(name); });
}

/// The direction of her run input in the last update.
inline double runInput(const GameHarness& game) {
    return game.player().getBehaviorByType<PlayerMovementBehavior>()->movementAccelerationX();
}

/// Throws her down at a deadly speed, and steps until the level has been unloaded.
inline void fallToDeath(GameHarness& game) {
    game.movePlayerTo(game.playerPosition() + Point{0, -70});
    game.player().getBehaviorByType<kiv::IPhysicsBehavior>()->body()->setVelocity({0, 1200});
    ASSERT_TRUE(game.stepUntil([&] { return !game.hasLevel(); }, 5));
}

/// Carries her above the height at which the climb is won.
inline void reachTheTop(GameHarness& game) {
    game.movePlayerTo({game.playerPosition().x, -24100});
    ASSERT_TRUE(game.stepUntil([&] { return game.status() == LevelStatus::Won; }, 5));
}

} // namespace tolva
