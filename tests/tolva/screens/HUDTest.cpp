/*
 * Plays a running game through GameHarness and checks what the display during play does with
 * fingers, pointer and keys, and what it shows and hides by itself. Each test builds its own game
 * and calls play() first, so nothing carries over between tests. Input is given, the game is
 * stepped by frames or seconds, and the outcome is read from the player's run input, from events
 * or from the controls themselves.
 */
#include "platform/display/MovieClip.h"
#include "tolva/game/events/CheckPointEvent.h"
#include "tolva/game/events/JumpEvent.h"
#include "tolva/game/events/LevelEndEvent.h"
#include "tolva/screens/Screens.h"

namespace tolva {
namespace {

constexpr Point OPEN_SKY{640, 200};

// Steps before reading, so the value is what a whole frame made of the input given just before: -1
// is left, 1 is right, and 0 is neither or both.
double runInputAfterAFrame(GameHarness& game) {
    game.step();
    return runInput(game);
}

TEST(HUD, FingersHoldSlideAndCancelEachOther) {
    GameHarness game({.touch = true});
    game.play();
    const Point left = game.centerOf("moveLeftButton");
    const Point right = game.centerOf("moveRightButton");

    game.fingerDown(0, left);
    EXPECT_EQ(runInputAfterAFrame(game), -1);
    game.moveFinger(0, right);
    EXPECT_EQ(runInputAfterAFrame(game), 1);
    // Finger 0 still holds right, so the two cancel to 0. Lifting it then leaves finger 1 alone on
    // left, which gives -1.
    game.fingerDown(1, left);
    EXPECT_EQ(runInputAfterAFrame(game), 0);
    game.fingerUp(0, right);
    EXPECT_EQ(runInputAfterAFrame(game), -1);
    // Sliding off a button ends its hold although the finger stays down.
    game.moveFinger(1, OPEN_SKY);
    EXPECT_EQ(runInputAfterAFrame(game), 0);

    game.tap(game.centerOf("pauseButton"), 2);
    EXPECT_TRUE(game.hasView("pause"));
}

TEST(HUD, TheJumpButtonJumpsOnceForEachPressHoweverShortOrLong) {
    GameHarness game({.touch = true});
    game.play();
    game.step(30);
    int jumps = 0;
    const auto jumped = game.player().subscribe(JumpEvent::JUMP, [&](auto&) { ++jumps; });
    const Point jump = game.centerOf("jumpButton");

    // No frame passes between down and up, so a press shorter than a frame must still be noticed.
    game.fingerDown(0, jump);
    game.fingerUp(0, jump);
    game.stepSeconds(2);
    EXPECT_EQ(jumps, 1);
    // Held for four seconds, this press may add one jump and no more, from 1 to 2.
    game.fingerDown(0, jump);
    game.stepSeconds(4);
    EXPECT_EQ(jumps, 2);
}

TEST(HUD, APointerSteersOnlyWhileItIsPressed) {
    GameHarness game;
    game.play();
    const Point left = game.centerOf("moveLeftButton");
    const Point right = game.centerOf("moveRightButton");

    game.movePointer(left);
    EXPECT_EQ(runInputAfterAFrame(game), 0);
    game.pointerDown(left);
    EXPECT_EQ(runInputAfterAFrame(game), -1);
    game.movePointer(right);
    EXPECT_EQ(runInputAfterAFrame(game), 1);

    game.movePointer(OPEN_SKY);
    game.pointerUp(OPEN_SKY);
    game.movePointer(left);
    EXPECT_EQ(runInputAfterAFrame(game), 0) << "a release over the level ends the press too";
}

TEST(HUD, TheWinTakesTheButtonsAwayAndTheEndingGivesTwoBack) {
    GameHarness game({.touch = true});
    game.play();
    const Point left = game.centerOf("moveLeftButton");
    // This finger stays down through the win and is lifted only afterwards, which the check of the
    // run input near the end relies on.
    game.fingerDown(0, left);
    reachTheTop(game);
    game.fingerUp(0, left);
    game.step(35);
    EXPECT_EQ(game.control("moveLeftButton").alpha(), 0);
    game.press("pauseButton");
    game.pressKey(Key::ESCAPE);
    game.setActive(false);
    game.setActive(true);
    EXPECT_FALSE(game.hasView("pause"));

    game.level().dispatchEvent(LevelEndEvent(LevelEndEvent::LEVEL_ENDING_COMPLETE));
    game.step(35);
    EXPECT_EQ(game.control("moveLeftButton").alpha(), 1);
    EXPECT_EQ(game.control("jumpButton").alpha(), 0);

    // With input on again, a direction left over from the held button would show as -1.
    game.player().getBehaviorByType<PlayerMovementBehavior>()->setInputEnabled(true);
    EXPECT_EQ(runInputAfterAFrame(game), 0) << "the button that was held at the win must not stick";
    game.fingerDown(0, left);
    EXPECT_EQ(runInputAfterAFrame(game), -1);
}

TEST(HUD, TheInstructionsFadeAfterFiveSecondsAndDoNotOutliveAPause) {
    GameHarness game;
    game.play();
    game.stepSeconds(4.5);
    EXPECT_EQ(game.control("moveInstructions").alpha(), 1);
    game.stepSeconds(1);
    EXPECT_EQ(game.control("moveInstructions").alpha(), 0);

    game.pressKey(Key::P);
    game.pressKey(Key::P);
    EXPECT_FALSE(game.control("jumpInstructions").visible());
}

TEST(HUD, EachSavePlaysTheIndicatorOnceFromItsStart) {
    GameHarness game;
    game.play();
    const MovieClip& saving = *as<MovieClip>(&game.control("savingAnimation"));
    EXPECT_FALSE(saving.visible());
    // The first save is cut short after 10 frames, so the second must rewind to frame 1. That one
    // gets 20 frames more than it has, and must rest on its last frame instead of starting over.
    for (const int frames : {10, saving.totalFrames() + 20}) {
        game.level().dispatchEvent(CheckPointEvent(CheckPointEvent::CROSSED, "checkPoint1"));
        EXPECT_EQ(saving.currentFrame(), 1);
        game.step(frames);
    }
    EXPECT_TRUE(saving.visible());
    EXPECT_EQ(saving.currentFrame(), saving.totalFrames());
}

TEST(HUD, HidesARestingPointerButNotOnThePauseScreen) {
    GameHarness game;
    game.play();
    game.stepSeconds(1);
    EXPECT_FALSE(game.isPointerVisible());
    game.movePointer(OPEN_SKY);
    game.stepSeconds(0.9);
    EXPECT_TRUE(game.isPointerVisible());

    game.pressKey(Key::P);
    game.stepSeconds(2);
    EXPECT_TRUE(game.isPointerVisible());
    game.pressKey(Key::P);
    // The rest is timed afresh after the pause, and 1.1 seconds is enough to hide the pointer
    // again.
    game.stepSeconds(1.1);
    EXPECT_FALSE(game.isPointerVisible());
}

} // namespace
} // namespace tolva
