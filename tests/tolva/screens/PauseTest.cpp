/*
 * Drives a whole game through GameHarness and checks what pausing does to the level, the focus,
 * the sound and the picture. Each test builds its own harness and brings it to the screen it needs
 * before acting. The level's elapsed time serves as the measure of whether play is frozen, and the
 * names of the current views tell which screen is up.
 */
#include "tolva/screens/Screens.h"

namespace tolva {
namespace {

TEST(Pause, KeysAndTheButtonToggleItAndItFreezesTheLevel) {
    GameHarness game;
    game.play();
    const std::function<void()> toggles[][2] = {
        {[&] { game.pressKey(Key::ESCAPE); }, [&] { game.pressKey(Key::ESCAPE); }},
        {[&] { game.pressKey(Key::P); }, [&] { game.pressKey(Key::SPACE); }},
        {[&] { game.press("pauseButton"); }, [&] { game.press("resumeButton"); }},
    };
    // One game runs all three pairs in turn, so each way of resuming must also leave play in a
    // state that the next pair can pause.
    for (const auto& [pause, resume] : toggles) {
        pause();
        // Read straight after the pause and before settle(), so the equality below fails if the
        // level runs on while the pause screen appears.
        const double pausedAt = game.level().elapsedTime().totalSeconds;
        game.settle();
        EXPECT_TRUE(game.hasView("pause"));
        EXPECT_FALSE(game.hasView("hud"));
        EXPECT_EQ(game.level().elapsedTime().totalSeconds, pausedAt);

        resume();
        game.settle();
        EXPECT_TRUE(game.hasView("hud"));
        EXPECT_GT(game.level().elapsedTime().totalSeconds, pausedAt);
    }
}

TEST(Pause, BearsBeingToggledFasterThanItFades) {
    GameHarness game;
    game.play();
    // The count is odd on purpose: press 1 pauses, press 2 resumes, and press 9 pauses again. An
    // even count would have to end in play.
    for (int press = 0; press < 9; ++press)
        game.pressKey(Key::ESCAPE);
    game.settle();
    EXPECT_TRUE(game.levelModel().paused());
    EXPECT_EQ(game.stage().focus(), &game.control("resumeButton"));
}

TEST(Pause, TheArrowKeysWalkTheFocusAndDoNotMakeHerJump) {
    GameHarness game;
    game.play();
    game.step(30);
    const double standingY = game.playerPosition().y;
    game.pressKey(Key::ESCAPE);
    // The walk starts from resumeButton, which has the focus when the pause screen opens, and the
    // fifth press wraps round to it.
    for (const char* name :
         {"mainMenuButton", "quitButton", "muteMusicCheckBox", "muteSoundEffectsCheckBox", "resumeButton"}) {
        game.pressKey(Key::DOWN);
        EXPECT_EQ(game.stage().focus(), &game.control(name)) << name;
    }

    // From resumeButton, UP wraps back to muteSoundEffectsCheckBox and ENTER ticks it. Only entry
    // 0 of the stored settings may change.
    game.pressKey(Key::UP);
    game.pressKey(Key::ENTER);
    const Value settings = game.stored("profile")["settings"];
    EXPECT_EQ(settings.array()[0]["muted"], Value(true));
    EXPECT_EQ(settings.array()[1]["muted"], Value(false));

    game.pressKey(Key::ESCAPE);
    game.step(8);
    EXPECT_NEAR(game.playerPosition().y, standingY, 1);
}

TEST(Pause, LosingTheFocusPausesAndSilencesUntilItReturns) {
    GameHarness game;
    game.play();
    // The music has to be sounding first, or the silence checked below would prove nothing.
    game.stepSeconds(4);
    ASSERT_TRUE(isSounding(game, "music.Spring"));

    game.setActive(false);
    game.settle();
    EXPECT_TRUE(game.hasView("pause"));
    EXPECT_TRUE(game.playingSounds().empty());

    game.setActive(true);
    game.step();
    EXPECT_TRUE(game.hasView("pause"));
    EXPECT_TRUE(isSounding(game, "music.Spring"));
}

TEST(Pause, TheFrozenLevelIsDrawnAgainForANewWindowSize) {
    GameHarness game({.width = 320, .height = 240, .draw = true});
    // Nothing is drawn during play, so the pixels read below can only come from drawing the level
    // while it is frozen.
    game.setDrawing(false);
    game.play();
    game.pressKey(Key::ESCAPE);
    game.settle();
    // Hidden so that the pixels belong to the level and not to the menu over it.
    game.view("pause").setVisible(false);
    game.setDrawing(true);
    game.resize(300, 200);
    game.step(2);
    // One point near the top and one near the bottom of the 300 by 200 window: a blank picture
    // fails the first check, a single flat colour the second.
    EXPECT_NE(game.pixel(150, 20), 0U);
    EXPECT_NE(game.pixel(150, 20), game.pixel(150, 195));
}

TEST(Pause, FullScreenWorksOnEachScreenAndQuitExits) {
    GameHarness game;
    game.reachMainMenu();
    game.pressKey(Key::F);
    EXPECT_TRUE(game.isFullScreen());
    game.play();
    game.pressKey(Key::F);
    EXPECT_FALSE(game.isFullScreen());
    game.pressKey(Key::P);
    game.pressKey(Key::F);
    EXPECT_TRUE(game.isFullScreen());

    game.settle();
    game.press("quitButton");
    EXPECT_TRUE(game.hasExited());
}

} // namespace
} // namespace tolva
