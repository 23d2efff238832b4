/*
 * Lets her die while the game is inactive, then expects the spring music to sound once it is
 * active again.
 */
#include "tolva/screens/Screens.h"

namespace tolva {
namespace {

TEST(Mishap, TheSoundReturnsWithAFocusThatComesBackBetweenTwoScenes) {
    GameHarness game;
    game.reachMainMenu();
    game.setActive(false);
    fallToDeath(game);
    game.setActive(true);
    game.settle();
    EXPECT_TRUE(game.stepUntil([&] { return isSounding(game, "music.Spring"); }));
}

} // namespace
} // namespace tolva
