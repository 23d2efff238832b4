/*
 * Checks what bouncy objects and falling logs do to velocity, animation and sound. Each test
 * builds a small scene in a Playground, steps it until a body's vertical velocity changes sign or
 * a sound is heard, and then counts sounds or reads animation frames. Velocity is negative on the
 * way up, so the sign change marks the bounce itself.
 */
#include "kiv/game/graphics/AnimationGraphic.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/support/Playground.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

constexpr const char* BOUNCE = "MushroomBounce";
constexpr const char* KNOCK = "WoodImpact";

/// Throws the player down at a surface just under her feet, and waits for her to come off it.
void slamDown(Playground& game, double surfaceY, double speed) {
    // Starting 8 above the surface makes the contact come within a few frames, whatever happened
    // before.
    game.movePlayer({200, surfaceY - 8}, {0, speed});
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(game.stepUntil([&] { return bodyOf(game.player()).velocity().y < 0; }, 10));
    game.step(3);
}

TEST(Trampoline, ThrowsThePlayerBackUpAndWobblesEachTime) {
    Playground game;
    const auto wobble =
        game.create("bouncyPlatform", {100, 400})->getGraphicByID<kiv::AnimationGraphic>("main");
    game.addPlayer({200, 250});
    const auto& body = bodyOf(game.player());
    // The second round starts at the top of the first bounce, so the 20 frames must be enough for
    // the wobble to have ended, and the second wobble has to start afresh from the first frames.
    for (int bounce = 1; bounce <= 2; ++bounce) {
        game.step(20);
        EXPECT_FALSE(wobble->playing());
        ASSERT_TRUE(game.stepUntil([&] { return body.velocity().y < 0; }));
        EXPECT_TRUE(wobble->playing());
        EXPECT_LE(wobble->currentFrame(), 1);
        ASSERT_TRUE(game.stepUntil([&] { return body.velocity().y >= 0; }));
        EXPECT_NEAR(game.feet().y, 250, 25);
        EXPECT_EQ(game.timesHeard(BOUNCE), bounce);
    }
}

TEST(Trampoline, TakesNoNoticeOfALog) {
    Playground game;
    const auto wobble =
        game.create("bouncyPlatform", {100, 400})->getGraphicByID<kiv::AnimationGraphic>("main");
    const auto log = game.create("tinyLog", {150, 300});
    // Once the log moves upwards it has certainly touched the platform, so the checks below are
    // not passed by a log still in the air.
    ASSERT_TRUE(game.stepUntil([&] { return bodyOf(*log).velocity().y < 0; }));
    EXPECT_EQ(wobble->currentFrame(), 0);
    EXPECT_EQ(game.timesHeard(BOUNCE), 0);
}

TEST(BouncyThings, SoundAtMostTwiceASecond) {
    for (const char* type : {"bouncyPlatform", "bouncyWall", "bouncyWallCorner"}) {
        SCOPED_TRACE(type);
        Playground game;
        game.addPlayer({200, 0});
        game.create(type, {100, 400});
        // Both slams together last at most 2 * (10 + 3) = 26 frames, less than half a second, so
        // the second bounce has to be silent. The 25 frames further down bring the third one past
        // the limit.
        slamDown(game, 400, 300);
        slamDown(game, 400, 300);
        EXPECT_EQ(game.timesHeard(BOUNCE), 1);
        game.step(25);
        slamDown(game, 400, 300);
        EXPECT_EQ(game.timesHeard(BOUNCE), 2);
    }
}

TEST(ImpactSound, NeedsSpeedAndFadesWithTheDistanceFromThePlayer) {
    const struct {
        // An empty volume means that no knock may be heard at all, either because she is too far
        // off or because the drop is too short.
        double dropHeight, distance;
        std::optional<double> volume;
    } cases[] = {{40, 400, 1}, {40, 600, 0.5}, {40, 710, {}}, {4, 400, {}}};
    for (const auto& [dropHeight, distance, volume] : cases) {
        SCOPED_TRACE(testing::Message() << "dropped " << dropHeight << " at " << distance);
        Playground game;
        // She stands on a platform of her own, so that her distance can vary without her touching
        // the log.
        game.create("smallPlatform", {distance - 50, 432});
        game.addPlayer({distance, 432});
        game.create("smallPlatform", {0, 400});
        // The log is 20 high, so its underside starts dropHeight above the platform at 400.
        game.create("tinyLog", {0, 380 - dropHeight});

        ASSERT_EQ(game.stepUntil([&] { return game.timesHeard(KNOCK) > 0; }, 60), volume.has_value());
        for (const auto& sound : game.playingSounds()) {
            if (sound.name == soundID(KNOCK)) {
                // Volumes are relative to a full 0.9: the case of 0.5 expects 0.45. The assertion
                // above ensures that the optional holds a value whenever a knock has been heard.
                EXPECT_NEAR(sound.volume / 0.9, *volume, 0.01);
            }
        }
    }
}

TEST(ImpactSound, TwoLogsThatLandTogetherKnockOnceAndThePlayerLandsOnThemSilently) {
    Playground game;
    game.create("largePlatform", {0, 400});
    // Equal heights make both logs land at the same time, which has to give one knock and not two.
    game.create("tinyLog", {10, 340});
    game.create("tinyLog", {100, 340});
    game.stepSeconds(3);
    EXPECT_EQ(game.timesHeard(KNOCK), 1);

    game.addPlayer({125, 300});
    game.step(60);
    EXPECT_NEAR(game.feet().y, 380, 2);
    EXPECT_EQ(game.timesHeard(KNOCK), 1);
}

} // namespace
} // namespace tolva
