/*
 * Takes the player from a saved checkpoint into the secret level and back, comparing the level ID
 * and her position on each side.
 */
#include "game-harness/GameHarness.h"
#include "kiv/game/levels/Level.h"
#include "tolva/data/Levels.h"

namespace tolva {
namespace {

TEST(SecretRoom, IsEnteredByTheCaveAndLeftForTheLastCheckPoint) {
    GameHarness game(SavedGame{.checkPoint = "checkPoint3"});
    game.play();
    // Read before the trip, since the return leads here and not to the cave where she went in.
    const double checkPointX = game.playerPosition().x;
    const auto walkInto = [&](Point trigger) {
        game.movePlayerTo(trigger);
        game.step(2);
        game.settle();
        return game.level().id();
    };

    ASSERT_EQ(walkInto({100, 400}), Levels::SECRET);
    EXPECT_NEAR(game.playerPosition().x, 75, 1);
    ASSERT_EQ(walkInto({1920, 1895}), Levels::MAIN);
    EXPECT_NEAR(game.playerPosition().x, checkPointX, 1);
}

} // namespace
} // namespace tolva
