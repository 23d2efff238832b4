/*
 * Lets the player, the wind and gravity act on loose and decorative objects, and checks their
 * motion, sounds, looks and lifetime. Most tests begin in a yard with the player at rest on level
 * ground, then wait for an event with a frame limit or step a fixed time. Several store an object
 * and create its type again, so that the pool returns the same one and leftovers would show. The
 * moon is checked in rendered pixels, and a final test counts memory allocations in frames where
 * nothing new happens.
 */
#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/mvc/ModelManager.h"
#include "support/Allocations.h"
#include "tolva/data/ContactGroups.h"
#include "tolva/data/GameObjectTags.h"
#include "tolva/data/Levels.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/data/levels/LevelRecords.h"
#include "tolva/game/levelBehaviors/WindBehavior.h"
#include "tolva/game/objectBehaviors/player/BobbersGraphicBehavior.h"
#include "tolva/models/IGameModel.h"
#include "tolva/support/Playground.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

constexpr double GROUND = 400;

/// Level ground with the player on it.
struct Yard : Playground {
    // The ground is created before the player, and the five frames let her come to rest on it.
    explicit Yard(const PlaygroundSetup& setup = {}) : Playground(setup) {
        create("moon", {0, GROUND});
        addPlayer({200, GROUND});
        step(5);
    }

    std::size_t countOf(std::string_view type) const { return scene().getObjectsByType(type).size(); }
};

// The sign of the speed is the direction of the wind: the wind mill is expected to turn with the
// same sign.
PlaygroundSetup windy(double speed) {
    const ValueMap wind{
        {"blownObjectsTag", GameObjectTags::BLOWN},
        {"windSpeeds", HeightTable::points("speed", {{0, speed}})},
        {"windAccelerationMultiplier", 60},
        {"windSound", soundID("WindLoop")},
        {"soundVolumeChangeSpeed", 0.2},
        {"maxSoundVolumeWindSpeed", 200},
    };
    return {.behaviors = {{"wind", typeOf<WindBehavior>(), wind}}};
}

TEST(Log, TopplesQuietlyAtHerPushAndKnocksOnTheGround) {
    Yard game;
    // A quarter turn stands the log on end, so that her push can topple it.
    const auto log =
        game.createFromState("log", ValueMap{{"position", Point{300, GROUND - 150}}, {"rotation", PI / 2}});
    game.keyDown(Key::RIGHT);
    ASSERT_TRUE(game.stepUntil([&] { return std::abs(log->rotation() - PI / 2) > 0.2; }));
    // By now it has leaned more than 0.2 radians under her push, which must be silent; only the
    // knock that follows may sound.
    EXPECT_EQ(game.timesHeard("WoodImpact"), 0);
    EXPECT_TRUE(game.stepUntil([&] { return game.timesHeard("WoodImpact") > 0; }));
}

TEST(Mushroom, ThrowsHerBackUp) {
    Yard game;
    const auto wobble = game.create("mushroom", {400, GROUND})->getGraphicByID<kiv::AnimationGraphic>("main");
    game.movePlayer({400, 200});
    ASSERT_TRUE(game.stepUntil([&] { return wobble->playing(); }));
    // Y grows downwards: she must rise to 175 pixels above the ground within a second of the
    // bounce.
    EXPECT_TRUE(game.stepUntil([&] { return game.feet().y < 225; }, 60));
    EXPECT_EQ(game.timesHeard("MushroomBounce"), 1);
}

// Besides answering, this checks at every call that exactly one of the two pictures is visible.
bool showsStub(const kiv::GameObject& icicle) {
    const bool stub = icicle.getGraphicByID("broken")->visible();
    EXPECT_NE(icicle.getGraphicByID("main")->visible(), stub);
    return stub;
}

TEST(Icicles, BreakOnceUnderHerJumpWithOneSound) {
    Yard game;
    // The icicles are 8 pixels apart, so a single jump reaches both. Each drops its own loose
    // piece, but the sound is played once for the pair.
    const auto left = game.create("icicle", {196, 290});
    const auto right = game.create("icicle", {204, 290});
    game.step(5);
    EXPECT_FALSE(showsStub(*left));

    game.keyDown(Key::UP);
    ASSERT_TRUE(game.stepUntil([&] { return showsStub(*left) && showsStub(*right); }, 60));
    EXPECT_EQ(game.countOf("icicleLoose"), 2u);
    EXPECT_EQ(game.timesHeard("IcicleBreak"), 1);

    // A broken icicle must stay broken when the view leaves it and returns. She is moved under it
    // again, and the count of loose pieces shows that it does not break twice.
    game.streamOutAndIn(*left);
    game.movePlayer({200, 330});
    game.step(3);
    EXPECT_TRUE(showsStub(*left));
    EXPECT_EQ(game.countOf("icicleLoose"), 2u);

    game.store(*left);
    // Here the same object is a new icicle, not a restored one, and must be whole again.
    ASSERT_EQ(game.create("icicle", {500, 290}), left);
    EXPECT_FALSE(showsStub(*left));
}

TEST(LooseIcicle, IsInHerWayOnlyUntilItHasHitTheGround) {
    Yard game;
    const auto piece = game.create("icicleLoose", {205, 250});
    const auto& body = bodyOf(*piece);
    const auto meetsPlayer = [&] { return (body.contactGroupMask() & ContactGroups::PLAYER) != 0; };
    // The spin can go either way, so only its size is checked.
    EXPECT_NEAR(std::abs(body.angularVelocity()), 0.1 * PI, 1e-6);

    // It starts falling without sideways speed, so this much can only come from striking her. It
    // happens well above the ground, where she must still be able to touch it.
    ASSERT_TRUE(game.stepUntil([&] { return std::abs(body.velocity().x) > 10; }, 60));
    EXPECT_LT(piece->y(), GROUND - 30) << "it glances off her";
    EXPECT_TRUE(meetsPlayer());

    game.stepSeconds(3);
    // Landing takes the player out of the contact mask, and creation from the pool has to put her
    // back.
    EXPECT_FALSE(meetsPlayer());
    EXPECT_NEAR(piece->y(), GROUND, 5);

    game.store(*piece);
    ASSERT_EQ(game.create("icicleLoose"), piece);
    EXPECT_TRUE(meetsPlayer());
}

TEST(Leaf, FluttersDownSlowlyAndLiesStillUntilSheRunsThroughIt) {
    Yard game;
    const auto leaf = game.create("deadLeaf", {500, 200});
    const auto& body = bodyOf(*leaf);
    for (int frame = 0; frame < 100; ++frame) {
        game.step();
        // The leaf's speed is capped at 100 pixels a second and its spin at half a turn a second;
        // the tiny surplus allows for rounding.
        ASSERT_LE(body.velocity().length(), 100.001);
        ASSERT_LE(std::abs(body.angularVelocity()), PI + 0.001);
    }
    EXPECT_GT(std::abs(leaf->x() - 500), 1);

    game.stepSeconds(5);
    const Point restingPlace = leaf->position();
    game.stepSeconds(1);
    // Exact equality is meant: a leaf at rest must not creep at all within a second.
    EXPECT_EQ(leaf->position(), restingPlace);
    EXPECT_NEAR(restingPlace.y, GROUND - 3, 1);

    game.movePlayer({restingPlace.x - 100, GROUND});
    game.keyDown(Key::RIGHT);
    game.stepSeconds(1.5);
    EXPECT_GT(leaf->x(), restingPlace.x + 5);
    // She has to get 50 pixels past the leaf, so it is pushed aside without holding her up.
    EXPECT_GT(game.feet().x, leaf->x() + 50);
    EXPECT_EQ(game.timesHeard("LeafImpact"), 1);
}

TEST(Leaf, ASpawnedOneFadesAfterTenSecondsAndAPlacedOneStays) {
    Yard game;
    game.create("deadLeaf", {500, 390});
    const auto leaf = game.create("spawnedDeadLeaf", {600, 390});
    // A copy, since the object's own tint changes as the leaf fades.
    const ColorTransform tint = *leaf->colorTransform();
    game.stepSeconds(9.9);
    EXPECT_EQ(leaf->colorTransform(), tint);
    game.stepSeconds(1.1);
    // The fade runs from second 10 to 12. At 11 seconds the leaf is half transparent, and at 12.1
    // it is gone, while the placed leaf remains.
    EXPECT_NEAR(leaf->colorTransform()->alphaMultiplier, 0.5, 0.01);
    game.stepSeconds(1.1);
    EXPECT_EQ(game.countOf("spawnedDeadLeaf"), 0u);
    EXPECT_EQ(game.countOf("deadLeaf"), 1u);

    // The pool returns the faded leaf, which must be opaque again and have drawn a new tint.
    ASSERT_EQ(game.create("spawnedDeadLeaf", {600, 390}), leaf);
    game.step(5);
    EXPECT_EQ(leaf->colorTransform()->alphaMultiplier, 1);
    EXPECT_NE(leaf->colorTransform(), tint);
}

TEST(WindMill, TurnsWithTheWindAndStaysOnItsAxis) {
    constexpr Point axis{500, 200};
    for (const double wind : {150, -200}) {
        SCOPED_TRACE(wind);
        Playground game(windy(wind));
        const auto wheel = game.create("windMill", axis);
        // Ten seconds let the wheel settle at a steady speed, the one it must show again after it
        // was streamed out and in.
        game.stepSeconds(10);
        const double spin = bodyOf(*wheel).angularVelocity();
        EXPECT_GT(spin * wind, 0);

        game.streamOutAndIn(*wheel);
        game.stepSeconds(1);
        EXPECT_NEAR(bodyOf(*wheel).angularVelocity(), spin, 0.05);
        EXPECT_LT((wheel->position() - axis).length(), 0.1);
    }
}

TEST(WindMill, CreaksEachTimeHerWeightGetsItGoing) {
    Yard game;
    const auto wheel = game.create("windMill", {500, 100});
    for (int ride = 1; ride <= 2; ++ride) {
        // Stops the wheel before each ride, as the creak belongs to being set going from rest. She
        // drops 110 pixels to the right of the axis, which turns it in the positive direction.
        bodyOf(*wheel).setRotation(0);
        bodyOf(*wheel).setAngularVelocity(0);
        game.movePlayer({610, 20});
        game.stepSeconds(1);
        EXPECT_GT(wheel->rotation(), 0.3);
        EXPECT_EQ(game.timesHeard("WindMill"), ride);
    }
}

TEST(BobbersPickUp, PutsTheBobbersOnHerAndNeverShowsAgain) {
    Yard game;
    const auto& bobbers = behaviorOf<BobbersGraphicBehavior>(game.player());
    game.create("bobbersPickUp", {300, GROUND - 40});
    game.step(5);
    EXPECT_FALSE(bobbers.active());

    game.keyDown(Key::RIGHT);
    ASSERT_TRUE(game.stepUntil([&] { return game.countOf("bobbersPickUp") == 0; }, 60));
    EXPECT_TRUE(bobbers.active());
    EXPECT_TRUE(kiv::ModelManager::getModel<IGameModel>()->bobbersCollected());
    ASSERT_EQ(game.effects("bobbersCollected").size(), 1u);
    // The pick-up lies at 300 and 360; its effect is placed 14 pixels to the right and 25 below
    // that.
    EXPECT_EQ(game.effects("bobbersCollected")[0]->position(), (Point{314, GROUND - 15}));

    // The model remembers the find, so another pick-up disappears within a frame, without a second
    // sound.
    game.create("bobbersPickUp", {600, 100});
    game.step();
    EXPECT_EQ(game.countOf("bobbersPickUp"), 0u);
    EXPECT_EQ(game.timesHeard("BobbersPickUp"), 1);
}

TEST(Moon, FillsItsRowWhereverTheViewIsAndKeepsItsPlaceInTheWorld) {
    Playground game({.draw = true});
    game.step();
    // The sky's colour is read before the moon exists, so that later pixels can be told apart from
    // it.
    const std::uint32_t sky = game.pixel(0, 0);
    game.create("moon", {40, 50});
    const auto rowSeenFrom = [&](double viewX, int from, int to) {
        game.camera().setViewPortPosition({viewX, 0});
        game.step();
        const auto picture = game.screenshot();
        EXPECT_EQ(picture->getPixel(350, 655), sky);
        EXPECT_NE(picture->getPixel(350, 445), sky);
        EXPECT_NE(picture->getPixel(350, 0), sky);
        EXPECT_NE(picture->getPixel(1, 300), sky);
        EXPECT_NE(picture->getPixel(698, 300), sky);
        // Only the green channel, bits 8 to 15 of the pixel, is kept: enough to recognise the
        // pattern of craters.
        std::vector<int> greens;
        for (int x = from; x < to; ++x)
            greens.push_back(picture->getPixel(x, 250) >> 8 & 0xFF);
        return greens;
    };

    const auto craters = rowSeenFrom(100, 0, 500);
    // Without visible variation in the row, the comparison below would pass for a plain strip
    // wherever it was drawn.
    ASSERT_GT(std::ranges::max(craters) - std::ranges::min(craters), 10);
    // Two tiles to the left, where the tile at the moon's own position is far out of sight.
    const auto repeated = rowSeenFrom(100 - 2400 - 150, 150, 650);
    // Column 150 of the second view is world x -2300 and column 0 of the first is 100, exactly
    // 2400 apart, so the two rows must match.
    for (std::size_t x = 0; x < craters.size(); ++x)
        ASSERT_NEAR(repeated[x], craters[x], 2) << x;
}

TEST(Moon, HidesTheSkyFromItselfUpToTheTopOfTheClimb) {
    // No view goes above the level, so the strip must reach from the moon to the level's top, 600 pixels
    // above it: a view too tall to centre on her under the moon would otherwise show the sky past it.
    const Rectangle level = levels::mainLevel().bounds;
    // The moon's position comes from the level's own placements, so a change to either the moon or
    // the level's bounds is tested here.
    const auto placements = levels::readPlacements(Levels::MAIN);
    const Point moon =
        std::ranges::find(placements, "moon", &kiv::LevelObjectSetup::typeID)->state.get<Point>("position");
    Playground game({.bounds = level, .draw = true});
    game.camera().setViewPortPosition({moon.x - 300, level.top()});
    game.step();
    const std::uint32_t sky = game.pixel(350, 350);
    game.create("moon", moon);
    game.step();
    const auto picture = game.screenshot();
    for (int row = 0; row < picture->height(); row += 10) {
        for (const int column : {5, 350, 695})
            ASSERT_NE(picture->getPixel(column, row), sky) << "row " << row << ", column " << column;
    }
}

TEST(Props, AllocateNothingInASteadyFrame) {
    Yard game(windy(20));
    for (const char* type : {"beehive", "blownGrass", "snail", "seededDandelion", "smallBush", "icicle"})
        game.create(type, {500, GROUND - 18});
    game.create("windMill", {300, 150});
    // With its speed limit of 100 the leaf falls at most 300 pixels in these three seconds, so it
    // is still fluttering above the ground while allocations are counted.
    game.create("deadLeaf", {600, -1000});
    // The first two seconds are left uncounted, so that what is set up once does not fail the
    // test.
    game.stepSeconds(2);
    for (int frame = 0; frame < 60; ++frame) {
        const int buzzes = game.timesHeard("Bee");
        const std::size_t allocations = allocationsOf([&] { game.step(); });
        // Each pass of a looping sound takes a new channel.
        const bool soundStarted = game.timesHeard("Bee") > buzzes;
        EXPECT_TRUE(allocations == 0 || soundStarted) << "frame " << frame;
    }
}

} // namespace
} // namespace tolva
