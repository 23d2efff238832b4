/*
 * Checks the flood mode by playing the main level with a flood game's save and watching two
 * objects: the behavior, which tells where the surface is and whether the flood is active, and the
 * foreground, through which tests also move the water. The tests cover where the water waits, how
 * fast it rises, how it drowns the player and starts again, how it sounds and how it is drawn. As
 * y grows downward, rising water has a falling y.
 */
#include "tolva/data/ResourceIDs.h"
#include "tolva/finale/SpaceClimber.h"
#include "tolva/game/foregrounds/FloodForeground.h"
#include "tolva/game/levelBehaviors/FloodModeBehavior.h"
#include "tolva/models/IGameModel.h"
#include "tolva/support/Playground.h"

namespace tolva {
namespace {

// Where "checkPoint28" stands. Water that starts from it waits 200 units lower, at -21977.5 + 200
// = -21777.5.
constexpr Point LAST_CHECK_POINT{7174.5, -21977.5};

SavedGame floodFrom(std::string checkPoint) {
    return {.checkPoint = std::move(checkPoint), .type = GameTypes::FLOOD};
}

// Looked up on each call rather than kept, so that tests can go on asking after the level has been
// entered again.
FloodModeBehavior& floodOf(const GameHarness& game) {
    return behaviorOf<FloodModeBehavior>(game.level());
}

/// Null when there is none.
FloodForeground* waterOf(const GameHarness& game) {
    // Expects the water in front of the other foregrounds in the list, and at least one foreground
    // even in a dry level, since front() needs an element.
    return as<FloodForeground>(game.level().sceneGraph()->foregrounds().front().get());
}

/// In units per second, over the next frame.
double riseSpeed(GameHarness& game) {
    // Takes one step of the game, so calling it also moves the water. A y that falls by 0.5 in
    // that step gives half of FRAME_RATE; sinking water would give a negative speed.
    const double before = floodOf(game).waterPositionY();
    game.step();
    return (before - floodOf(game).waterPositionY()) * Stage::FRAME_RATE;
}

// Matches by prefix, so any of the sounds whose names begin this way will do, and the first one
// found counts. Empty while none is playing.
std::optional<double> lappingVolume(const GameHarness& game) {
    for (const auto& sound : game.playingSounds()) {
        if (sound.name.starts_with(soundID("Water0")))
            return sound.volume;
    }
    return {};
}

TEST(FloodMode, LeavesANormalGameDry) {
    GameHarness game;
    game.play();
    EXPECT_FALSE(floodOf(game).active());
    EXPECT_FALSE(waterOf(game));
    EXPECT_FALSE(lappingVolume(game));
}

TEST(FloodMode, WaitsBelowHerStartingPlaceUntilSheMovesOrJumps) {
    // The two cases also differ in the key, as either walking or jumping has to set the water off.
    const struct {
        std::string checkPoint;
        double waterY;
        int key;
    } cases[] = {{"", 150, Key::RIGHT}, {"checkPoint28", LAST_CHECK_POINT.y + 200, Key::UP}};

    for (const auto& [checkPoint, waterY, key] : cases) {
        SCOPED_TRACE(checkPoint);
        GameHarness game(floodFrom(checkPoint));
        game.play();
        // The exact comparison after 120 steps without a key shows that the water has not moved at
        // all.
        game.step(120);
        EXPECT_EQ(floodOf(game).waterPositionY(), waterY);
        game.pressKey(key, 2);
        EXPECT_GT(riseSpeed(game), 0);
    }
}

TEST(FloodMode, StartsAtTheBottomWhenTheSavedCheckPointIsNone) {
    GameHarness game(floodFrom(""));
    game.play();
    for (const char* id : {"noSuchObject", "player"}) {
        // Neither ID leads to a check point, so both must give the same 150 as an empty one. The
        // ID has to be set before the level is entered, which is when the starting place is
        // chosen.
        game.currentGame().lastCheckPointID = id;
        game.enterLevel("main");
        EXPECT_EQ(floodOf(game).waterPositionY(), 150) << id;
    }
}

TEST(FloodMode, RisesAtTheSpeedOfTheNearestPointBelowTheSurface) {
    GameHarness game(floodFrom("checkPoint28"));
    game.play();
    game.pressKey(Key::UP);

    const struct {
        // The last case goes back down to -250 after -21800 and expects 25 again: the speed
        // depends on where the surface is now, not on the highest point it has reached.
        double surfaceY, speed;
    } cases[] = {{150, 8}, {80, 8}, {0, 25}, {-300, 20}, {-6610, 2}, {-21800, 60}, {-250, 25}};
    for (const auto& [surfaceY, speed] : cases) {
        waterOf(game)->setPositionY(surfaceY);
        EXPECT_NEAR(riseSpeed(game), speed, 0.01) << "surface at " << surfaceY;
    }
}

TEST(FloodMode, CatchesUpWithACheckPointDrownsHerAndStartsAgainThere) {
    GameHarness game(floodFrom("checkPoint27"));
    game.play();
    game.pressKey(Key::UP);
    // Puts her 60 units to the right of the check point without touching it, so the water still
    // rises at less than its catching-up speed.
    game.movePlayerTo(LAST_CHECK_POINT + Point{60, 0});
    game.step(10);
    EXPECT_LT(riseSpeed(game), 100);

    game.keyDown(Key::LEFT);
    ASSERT_TRUE(game.stepUntil([&] { return game.currentGame().lastCheckPointID == "checkPoint28"; }));
    game.keyUp(Key::LEFT);
    // Once the check point is reached, the water hurries at 100 units per second until it is 200
    // units below it, then falls back to the local speed, here 40.
    while (floodOf(game).waterPositionY() > LAST_CHECK_POINT.y + 200)
        ASSERT_NEAR(riseSpeed(game), 100, 0.01);
    game.step(2);
    EXPECT_NEAR(riseSpeed(game), 40, 0.01);

    ASSERT_TRUE(game.stepUntil([&] { return game.currentGame().deaths == 1; }));
    // She stands still while the water climbs over her, which makes no splash; falling into it
    // does.
    EXPECT_EQ(game.timesPlayed(soundID("PlayerSplash")), 0);
    game.settle();
    game.step(60);
    EXPECT_EQ(game.status(), LevelStatus::Active);
    EXPECT_LT((game.playerPosition() - LAST_CHECK_POINT).length(), 50);
    // No key has been pressed since the restart, so the water must be waiting at its starting
    // height again.
    EXPECT_EQ(floodOf(game).waterPositionY(), LAST_CHECK_POINT.y + 200);
}

TEST(FloodMode, SplashesOnceWhenSheFallsIn) {
    GameHarness game(floodFrom("checkPoint28"));
    game.play();
    game.keyDown(Key::LEFT);
    ASSERT_TRUE(game.stepUntil([&] { return game.currentGame().deaths == 1; }));
    EXPECT_EQ(game.timesPlayed(soundID("PlayerSplash")), 1);
}

TEST(FloodMode, LapsLouderNearTheWaterAndIsHeardAgainAfterMuting) {
    GameHarness game(floodFrom("checkPoint28"));
    game.play();
    // Moves the water to the given distance below her and steps until a lapping sound is heard,
    // since one need not be playing at that moment. A sound that never comes gives 0 and a failed
    // expectation.
    const auto volumeAt = [&](double distance) {
        waterOf(game)->setPositionY(game.playerPosition().y + distance);
        game.step();
        EXPECT_TRUE(game.stepUntil([&] { return lappingVolume(game).has_value(); }));
        return lappingVolume(game).value_or(0);
    };
    game.step(30);
    // Serves as the unit for the others, so that the checks compare ratios and not absolute
    // volumes. At 2000 units the ratio is still 1, a floor that distance does not lower; at 200 it
    // is 0.175 / 0.05 = 3.5.
    const double far = volumeAt(400);
    EXPECT_NEAR(volumeAt(2000) / far, 1, 0.01);
    EXPECT_NEAR(volumeAt(200) / far, 0.175 / 0.05, 0.05);

    game.pressKey(Key::M);
    game.step(200);
    ASSERT_FALSE(lappingVolume(game));
    game.pressKey(Key::M);
    EXPECT_NEAR(volumeAt(400) / far, 1, 0.01);
}

TEST(FloodMode, FallsSilentWithTheWindowThoughTheLevelRunsOnBehindTheMenu) {
    GameHarness game(floodFrom("checkPoint28"));
    game.reachMainMenu();
    ASSERT_TRUE(game.stepUntil([&] { return lappingVolume(game).has_value(); }));
    game.setActive(false);
    // The wait is meant to run out: no lapping may be heard in any of 300 steps.
    EXPECT_FALSE(game.stepUntil([&] { return lappingVolume(game).has_value(); }, 300));
    game.setActive(true);
    game.step();
    EXPECT_TRUE(lappingVolume(game));
}

TEST(FloodMode, IsLeftBehindAfterTheWin) {
    GameHarness game(floodFrom("checkPoint28"));
    game.play();
    // The water leaves no time to wait for a moving platform, so she sets off when she will just meet it.
    game.stepUntil([&] { return game.level().elapsedTime().totalSeconds > 2.8; });
    // The win has to come first, as it is what ends the flood, removes its foreground and stores
    // the completed mode.
    ASSERT_TRUE(SpaceClimber(game).climb());
    EXPECT_TRUE(game.stepUntil([&] { return !floodOf(game).active(); }));
    EXPECT_FALSE(waterOf(game));
    EXPECT_FALSE(lappingVolume(game));
    EXPECT_EQ(game.stored("stats")["floodModeCompleted"], Value(true));
}

TEST(FloodMode, WaterShowsNoSeamsAtAFractionalScale) {
    GameHarness game(floodFrom("checkPoint28"), {.width = 900, .height = 730, .draw = true});
    // Drawing is needed just for the one picture, so it stays off while the game is brought into
    // the level.
    game.setDrawing(false);
    game.play();
    game.setDrawing(true);
    // Leaves the first background alone, so that no scenery shows behind the edge that is
    // examined.
    for (const auto& background : game.level().sceneGraph()->backgrounds())
        background->setVisible(background == game.level().sceneGraph()->backgrounds().front());
    game.step();

    // The foot of the waves and the fill under it are one colour, which a gap or an overlap would break.
    const kiv::ICamera& camera = *game.level().sceneGraph()->camera();
    // Turns a height in the level into a row of pixels. The foot lies 50 units below the water's
    // position; if that is 300 units below the top of the view, a zoom of 1.5 puts it in row 450.
    const int foot = toInt32((floodOf(game).waterPositionY() + 50 - camera.viewPort().y) * camera.zoom());
    const auto picture = game.screenshot();
    const auto blueAt = [&](int x, int y) { return static_cast<int>(picture->getPixel(x, y) & 0xFF); };
    const int water = blueAt(0, foot + 10);
    // Proves that the samples can tell water from what is above it. Without this, a picture of one
    // colour would pass the loop below.
    ASSERT_GT(std::abs(water - blueAt(0, foot - 80)), 30);
    // Covers six rows around the foot, from two above to three below, since the fractional scale
    // can put the seam a row off the computed one.
    for (int y = foot - 2; y <= foot + 3; ++y) {
        for (int x = 0; x < 400; ++x)
            ASSERT_NEAR(blueAt(x, y), water, 6) << x << ", " << y;
    }
}

} // namespace
} // namespace tolva
