/*
 * Follows crumbling platforms through Normal, Crumbling, Falling and Dissipated, and checks the
 * dust they shed. Tests either let the player trigger the change or start from a state that is
 * already Crumbling, then count frames between statuses. Since each count starts where the last
 * one stopped, extra steps in between change the expected numbers. The dust tests create the
 * effect directly and look at its grains, its end, its allocations and its drawing.
 */
#include "kiv/game/graphics/AnimationGraphic.h"
#include "support/Allocations.h"
#include "tolva/game/effects/CrumbleParticleEffect.h"
#include "tolva/game/objectBehaviors/platforms/CrumblingPlatformBehavior.h"
#include "tolva/support/Playground.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

using enum CrumblingPlatformStatus;

constexpr const char* DUST = "crumbleParticle";

CrumblingPlatformStatus statusOf(const ObjectPointer& platform) {
    return behaviorOf<CrumblingPlatformBehavior>(*platform).status();
}

kiv::AnimationGraphic& animationOf(const ObjectPointer& platform) {
    return *platform->getGraphicByID<kiv::AnimationGraphic>("graphic");
}

// Counts from the current frame. The result of stepUntil is dropped, so if the status never comes
// this returns the frames spent waiting, and it is the caller's comparison that has to fail.
int framesUntil(Playground& game, const ObjectPointer& platform, CrumblingPlatformStatus status) {
    const int firstFrame = game.frame();
    game.stepUntil([&] { return statusOf(platform) == status; });
    return game.frame() - firstFrame;
}

// Starts in the middle of the sequence through the saved state, so no player is needed to set it
// off.
ObjectPointer addCrumbling(Playground& game, Point position) {
    return game.createWith("crumblingPlatform", position, "crumble", ValueMap{{"status", Crumbling}});
}

TEST(CrumblingPlatform, HoldsThePlayerForAMomentAndThenFallsAndLetsHerThrough) {
    const struct {
        const char* type;
        const char* sound;
        int crumbleFrames, fallFrames;
    } cases[] = {{"crumblingPlatform", "CrumblingPlatform", 60, 60},
                 {"crumblingPlatformFall", "CrumblingPlatform", 60, 60},
                 {"crumblingPlatformWinter", "CrumblingPlatform", 60, 60},
                 {"tinyCrumblingPlatformWinter", "TinyCrumblingPlatform", 6, 30}};
    for (const auto& [type, sound, crumbleFrames, fallFrames] : cases) {
        SCOPED_TRACE(type);
        Playground game;
        const auto platform = game.create(type, {100, 400});
        game.addPlayer({115, 380});
        EXPECT_LT(framesUntil(game, platform, Crumbling), 20);
        EXPECT_TRUE(animationOf(platform).playing());
        EXPECT_EQ(game.effects(DUST).size(), 1u);

        EXPECT_NEAR(framesUntil(game, platform, Falling), crumbleFrames, 1);
        // She has stood at the platform's height for the whole crumbling, and its shape is still
        // solid when the fall begins.
        EXPECT_NEAR(game.feet().y, 400, 1);
        EXPECT_FALSE(bodyOf(*platform).shapes()[0]->isSensor());

        EXPECT_NEAR(framesUntil(game, platform, Dissipated), fallFrames, 1);
        // Both have sunk more than 50. The shape is a sensor only now, so she rides down on the
        // platform before she drops through it.
        EXPECT_GT(platform->y(), 450);
        EXPECT_GT(game.feet().y, 450);
        EXPECT_TRUE(bodyOf(*platform).shapes()[0]->isSensor());
        EXPECT_EQ(game.timesHeard(sound), 1);
    }
}

TEST(CrumblingPlatform, StandsFirmAgainstHerHeadHerShoulderAndALog) {
    Playground game;
    game.create("largePlatform", {100, 400});
    const auto overhead = game.create("crumblingPlatform", {100, 320});
    const auto beside = game.create("crumblingPlatform", {250, 380});
    game.create("tinyLog", {120, 280});
    game.addPlayer({150, 400});
    game.step(10);

    game.pressKey(Key::UP);
    // Makes sure that the jump really takes her up against the platform overhead; after a shorter
    // one the checks below would prove nothing.
    ASSERT_TRUE(game.stepUntil([&] { return game.player().y() + 7 < 326; }, 20));
    game.step(40);
    game.keyDown(Key::RIGHT);
    game.step(60);
    // Her feet stop 8 short of the platform's edge at 250, which means that her side is pressed
    // against it.
    EXPECT_NEAR(game.feet().x, 242, 1);
    EXPECT_EQ(statusOf(overhead), Normal);
    EXPECT_EQ(statusOf(beside), Normal);
    EXPECT_EQ(animationOf(overhead).currentFrame(), 0);
}

TEST(CrumblingPlatform, CarriesOnWhereItWasWhenItComesBack) {
    Playground game;
    auto platform = addCrumbling(game, {100, 400});
    game.step(40);
    platform = game.streamOutAndIn(*platform);
    // The dust from before is still falling while the returned platform has started its own.
    EXPECT_EQ(game.effects(DUST).size(), 2u);
    // 40 of the 60 frames were over before it was streamed out, so 20 remain. A timer that started
    // again would give 60.
    EXPECT_NEAR(framesUntil(game, platform, Falling), 20, 1);
    // Neither starting from a Crumbling state nor coming back may play the sound.
    EXPECT_EQ(game.timesHeard("CrumblingPlatform"), 0);

    game.step(30);
    const double speed = bodyOf(*platform).velocity().y;
    ASSERT_GT(speed, 250);
    // Halfway through the fall: speed, final animation frame and the remaining 30 of 60 frames all
    // have to survive.
    platform = game.streamOutAndIn(*platform);
    EXPECT_NEAR(bodyOf(*platform).velocity().y, speed, 0.01);
    EXPECT_EQ(animationOf(platform).currentFrame(), animationOf(platform).totalFrames() - 1);
    EXPECT_NEAR(framesUntil(game, platform, Dissipated), 30, 1);
}

TEST(CrumblingPlatform, ComesOutOfThePoolWhole) {
    Playground game;
    const auto fallen = addCrumbling(game, {100, 400});
    // By now the shape is a sensor and the animation has run. Either would show below if the pool
    // handed the platform out without resetting it, for she would fall through or frame 0 would
    // not be current.
    framesUntil(game, fallen, Dissipated);
    game.store(*fallen);

    const auto fresh = game.create("crumblingPlatform", {100, 400});
    ASSERT_EQ(fresh, fallen);
    game.step(30);
    EXPECT_EQ(animationOf(fresh).currentFrame(), 0);
    game.addPlayer({150, 390});
    game.step(30);
    EXPECT_NEAR(game.feet().y, 400, 1);
    EXPECT_EQ(statusOf(fresh), Crumbling);
}

TEST(CrumblingPlatform, TakesAwayOnlyItsOwnDustWhenItIsReset) {
    Playground game;
    const auto first = addCrumbling(game, {100, 400});
    const kiv::Effect* dust = game.effects(DUST).at(0);
    // The first platform's dust has to end first, so that its effect object goes back to the pool
    // and the second platform gets the very same one.
    ASSERT_TRUE(game.stepUntil([&] { return game.effects(DUST).empty(); }));
    const auto second = addCrumbling(game, {300, 400});
    ASSERT_EQ(game.effects(DUST).at(0), dust);

    // The first platform once owned this effect object. Resetting it must not remove the dust,
    // which now belongs to the second.
    behaviorOf<CrumblingPlatformBehavior>(*first).restoreState({});
    game.step();
    EXPECT_EQ(game.effects(DUST).size(), 1u);
    behaviorOf<CrumblingPlatformBehavior>(*second).restoreState({});
    game.step();
    EXPECT_TRUE(game.effects(DUST).empty());
}

TEST(CrumbleDust, TricklesFasterAndFasterFromItsStripAndEndsASecondLater) {
    Playground game;
    const Rectangle strip{0, 7, 105, 6};
    const auto dust = as<CrumbleParticleEffect>(
        game.createEffect(DUST, {100, 100}, ValueMap{{"duration", 1}, {"particleSpawnBounds", strip}}));
    game.step();
    ASSERT_EQ(dust->particles().size(), 1u);
    const auto grain = as<CrumbleParticle>(dust->particles()[0]);
    const Point start = grain->position();
    EXPECT_TRUE(strip.contains(start));

    game.step(30);
    const std::size_t inFirstHalf = dust->particles().size();
    // Half faded after half a second, so a grain lasts one second.
    EXPECT_NEAR(grain->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(grain->y() - start.y, 72.5, 1e-6);
    // Grain positions are relative to the effect, while its bounds are in level coordinates, hence
    // the added {100, 100}.
    EXPECT_TRUE(dust->getBounds().contains(grain->position() + Point{100, 100}));

    // Frame 59: not even the first grain has lived its full second, so the size still counts all
    // that were released.
    game.step(28);
    EXPECT_GT(dust->particles().size(), 3 * inFirstHalf);
    // One second of release and one for the last grain make 120 frames. The dust is still there at
    // frame 117 and gone at 122.
    game.step(58);
    EXPECT_FALSE(game.effects(DUST).empty());
    game.step(5);
    EXPECT_TRUE(game.effects(DUST).empty());
}

TEST(CrumbleDust, ThatLastsNoTimeReleasesNothingAndEndsAtOnce) {
    Playground game;
    // A duration of zero or less must not be divided by or waited for; the effect has to be gone
    // after one step.
    for (const double duration : {0.0, -1.0}) {
        game.createEffect(DUST, {100, 100}, ValueMap{{"duration", duration}});
        game.step();
        EXPECT_TRUE(game.effects(DUST).empty()) << duration;
    }
}

TEST(CrumbleDust, AllocatesNothingAfterTheFrameThatStartsIt) {
    Playground game;
    game.createEffect(DUST, {100, 100}, ValueMap{{"duration", 1}});
    game.step();
    // The 150 frames outlast the dust's two seconds, so its end and removal are covered as well as
    // its release of grains.
    EXPECT_EQ(allocationsOf([&] { game.step(150); }), 0U);
    EXPECT_TRUE(game.effects(DUST).empty());
}

TEST(CrumbleDust, UsesItsGrainsAgainAsGoodAsNewWithoutAllocating) {
    Playground game;
    const auto dust =
        as<CrumbleParticleEffect>(game.createEffect(DUST, {100, 100}, ValueMap{{"duration", 20}}));
    // After four seconds grains have already died, so new ones can be taken from those.
    game.step(240);
    EXPECT_EQ(allocationsOf([&] { game.step(120); }), 0U);
    // A grain used again without resetting its clock would be older than its one second, and the
    // newest, at the back, would be faded already.
    for (const auto& particle : dust->particles())
        EXPECT_LT(as<CrumbleParticle>(particle)->elapsedTime(), 1.1);
    EXPECT_GT(as<CrumbleParticle>(dust->particles().back())->alpha(), 0.9);
}

TEST(CrumbleDust, IsStillDrawnAfterTheContextIsLost) {
    Playground game({.draw = true});
    // Read before there is any dust, as the colour to compare with.
    const auto sky = game.pixel(100, 100);
    game.createEffect(DUST, {100, 100}, ValueMap{{"duration", 3}});
    game.step();
    game.loseContext();
    game.step(7);
    EXPECT_NE(game.pixel(100, 100), sky);
}

} // namespace
} // namespace tolva
