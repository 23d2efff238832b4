/*
 * Checks the rules that depend on height: wind, gravity and falling leaves, with the height table
 * tested by itself first. Weather runs one rule in a level whose camera follows an eye, and offers
 * types of object that differ in body, tag and behavior. Tests either put bodies at a height and
 * read their velocity, or call lookAt to move the view and read the sound, gravity or leaves that
 * follow.
 */
#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "kiv/media/SoundManager.h"
#include "tolva/data/objectTypes/Builders.h"
#include "tolva/game/levelBehaviors/GravityBehavior.h"
#include "tolva/game/levelBehaviors/HeightTable.h"
#include "tolva/game/objectBehaviors/IBlownObjectBehavior.h"
#include "tolva/rules/Rules.h"

namespace tolva {
namespace {

using namespace objectTypes;
using testing::DoubleEq;
using testing::ElementsAre;
using testing::Pair;

TEST(HeightTable, GivesTheSameValuesWhereverItWasLastRead) {
    // The points are given out of order on purpose. At -150 the interpolated value is 5, halfway
    // from 0 to 10. The stepped value is that of the next point below, so -200 itself already
    // gives 10, and past the last point its value of 30 holds.
    HeightTable table(HeightTable::points("speed", {{-100, 10}, {-200, 0}, {0, 30}}), "speed");
    const struct {
        double y, interpolated, stepped;
    } cases[] = {{-250, 0, 0},  {-200, 0, 10}, {-150, 5, 10}, {-100, 10, 30},
                 {-25, 25, 30}, {0, 30, 30},   {90, 30, 30}};
    // Where the table was last followed to may affect how it searches but not what it returns, so
    // every case is repeated from beyond both ends, from between points and from a point itself.
    for (const double lastRead : {-999.0, -150.0, -100.0, 999.0}) {
        table.follow(lastRead);
        for (const auto& [y, interpolated, stepped] : cases) {
            EXPECT_EQ(table.interpolatedAt(y), interpolated) << y << " after " << lastRead;
            EXPECT_EQ(table.steppedAt(y), stepped) << y << " after " << lastRead;
        }
    }
    EXPECT_THROW(HeightTable(ValueArray{}, "speed"), Error);
}

// Records what the wind tells it, so that a test can count the calls as well as check their
// values.
struct Vane final : kiv::GameObjectBehaviorBase, virtual IBlownObjectBehavior {
    using GameObjectBehaviorBase::GameObjectBehaviorBase;
    void blow(double acceleration, double windSpeed) override { gusts.emplace_back(acceleration, windSpeed); }

    std::vector<std::pair<double, double>> gusts;
};

kiv::BehaviorSetup looseBody() {
    return physicsBehavior({rectangleShape({0, 0, 10, 10}, {.density = 1})});
}

// Stone and feather have the same body and differ in the BLOWN tag alone, so any difference in
// their motion comes from the tag. The vane has the tag and a behavior of its own as well.
struct Weather : Playground {
    explicit Weather(kiv::BehaviorSetup rule, const Rectangle& bounds = TALL_LEVEL)
        : Playground({.behaviors = {std::move(rule)},
                      .objects = {{"eye"},
                                  {"speck"},
                                  {"stone", 0, 0, {looseBody()}},
                                  {"feather", 0, Tags::BLOWN, {looseBody()}},
                                  {"vane", 0, Tags::BLOWN, {looseBody(), {"vane", typeOf<Vane>()}}}},
                      .camera = centeredOn("eye"),
                      .bounds = bounds}) {}

    // The camera is repositioned before time passes, so all of the given seconds are spent at the
    // new height.
    void lookAt(double y, double seconds = 0) {
        eye->setPosition({0, y});
        camera().reposition();
        stepSeconds(seconds);
    }

    /// Before the setting for all effects; none while it is silent.
    std::optional<double> windVolume() const {
        const auto sounds = playingSounds();
        return sounds.empty() ? std::nullopt : std::optional(sounds.back().volume / 0.9);
    }

    ObjectPointer eye = create("eye");
};

constexpr double IN_WEST_WIND = -13300;
// Here the wind pushes half as hard: a feather gains 12.5 where it would gain 25 in the full wind.
constexpr double HALF_IN_WEST_WIND = -13475;
constexpr double IN_EAST_WIND = -17000;

TEST(Wind, PushesTaggedBodiesThatAreSlowerThanItself) {
    // A feather at 200 in the west wind, or at -250 in the east wind, already keeps up and gains
    // nothing. The vane is tagged but gains nothing either, as its behavior is told about the wind
    // instead.
    const struct {
        const char* typeID;
        double y, velocityX, gain;
    } cases[] = {
        {"feather", IN_WEST_WIND, -50, 25},      {"feather", IN_WEST_WIND, 200, 0},
        {"feather", IN_EAST_WIND, 50, -33.33},   {"feather", IN_EAST_WIND, -250, 0},
        {"feather", HALF_IN_WEST_WIND, 0, 12.5}, {"feather", -12900, 0, 0},
        {"stone", IN_WEST_WIND, 0, 0},           {"vane", IN_WEST_WIND, 0, 0},
    };
    for (const auto& [typeID, y, velocityX, gain] : cases) {
        Weather game(mainRule("wind"));
        // Without gravity the bodies keep their height, and the change in velocity is the wind's
        // alone.
        game.physics().setGravity({});
        kiv::IPhysicsBody& body = bodyOf(*game.create(typeID));
        body.setPosition({0, y});
        body.setVelocity({velocityX, 0});
        game.step(2);
        EXPECT_NEAR(body.velocity().x - velocityX, gain, 0.01)
            << typeID << " at " << y << " going " << velocityX;
    }
}

TEST(Wind, GivesANewBodyAFlyingStart) {
    Weather game(mainRule("wind"));
    const auto feather = game.create("feather", {0, HALF_IN_WEST_WIND});
    game.step();
    // One step takes the feather from rest to 750, far more than the push of 12.5 that a body
    // already in the wind gets.
    EXPECT_NEAR(bodyOf(*feather).velocity().x, 750, 0.1);
}

TEST(Wind, TellsActiveBehavioursOncePerUpdateWhereItBlows) {
    Weather game(mainRule("wind"));
    const auto vane = game.create("vane");
    game.step();
    // The vane is stored and created again as the same object, so a leftover registration from its
    // first life would show as an extra gust.
    game.store(*vane);
    ASSERT_EQ(game.create("vane", {0, IN_EAST_WIND}), vane);
    game.step();
    vane->deactivateBehavior("vane");
    game.step();
    vane->activateBehavior("vane");
    game.step();
    const auto gust = Pair(DoubleEq(-200), -200);
    // Four steps give two gusts: none at height 0, one in the east wind, none while deactivated,
    // and one after activation.
    EXPECT_THAT(behaviorOf<Vane>(*vane).gusts, ElementsAre(gust, gust));
}

TEST(Wind, ItsSoundSwellsAndFadesWithTheView) {
    Weather game(mainRule("wind"));
    // The rows continue from each other, and the volume moves by 0.2 a second. Five seconds in the
    // west wind would give 1 but stop at its limit of 0.75; a second outside leaves 0.55, and
    // three in the east wind reach 1.
    const struct {
        double y, seconds, volume;
    } walk[] = {{IN_WEST_WIND, 1, 0.2}, {IN_WEST_WIND, 4, 0.75}, {0, 1, 0.55}, {IN_EAST_WIND, 3, 1}};
    for (const auto& [y, seconds, volume] : walk) {
        game.lookAt(y, seconds);
        EXPECT_NEAR(game.windVolume().value_or(0), volume, 0.01) << "at " << y;
        EXPECT_EQ(game.playingSounds().size(), 1u);
    }
    // From full volume the fade takes 5 seconds, after which no sound may be left playing.
    game.lookAt(0, 6.5);
    EXPECT_FALSE(game.windVolume());
}

TEST(Wind, ItsSoundComesBackAfterMutingAndEndsWithTheLevel) {
    Weather game(mainRule("wind"));
    game.lookAt(IN_WEST_WIND, 2);
    kiv::SoundManager::stopSoundEffects();
    game.stepSeconds(1);
    // The sound starts again from silence: 0.2 after one second, not the 0.6 it would have
    // reached.
    EXPECT_NEAR(game.windVolume().value_or(0), 0.2, 0.01);
    game.unload();
    EXPECT_FALSE(game.windVolume());
}

TEST(Gravity, FollowsTheCentreOfTheViewWhateverItsHeight) {
    const struct {
        double centerY, gravity;
    } cases[] = {{0, 570}, {-21950, 427.5}, {-23000, 285}, {-24000, 0}, {-25700, -28.5}, {-26500, -57}};
    Weather game(mainRule("gravity"));
    // The same centre must give the same gravity in each view, which fails if an edge of the view
    // is used instead.
    for (const double viewHeight : {480, 700, 1440}) {
        game.camera().setViewPortSize({700, viewHeight});
        for (const auto& [centerY, gravity] : cases) {
            game.lookAt(centerY);
            game.step();
            EXPECT_NEAR(game.physics().gravity().y, gravity, 0.001) << centerY << " in " << viewHeight;
            EXPECT_NEAR(behaviorOf<GravityBehavior>(game.level()).gravityMultiplier(), gravity / 570, 1e-9);
        }
    }
}

TEST(Gravity, HoldsHerUnderTheMoonInAViewTooTallToCentreOnHer) {
    const struct {
        double viewHeight, centerY, gravity;
    } cases[] = {{2800, -25922, -57}, {2800, -25400, 0}, {3600, -25200, 0}, {700, -25922, -57}};
    // The real bounds of the main level matter here, since they limit where a tall view can go.
    Weather game(mainRule("gravity"), levels::mainLevel().bounds);
    for (const auto& [viewHeight, centerY, gravity] : cases) {
        game.camera().setViewPortSize({700, viewHeight});
        game.lookAt(centerY);
        game.step();
        EXPECT_NEAR(game.physics().gravity().y, gravity, 0.001) << centerY << " in " << viewHeight;
    }
}

TEST(FallingLeaves, DriftInOverThreeEdgesOfTheViewInsideTheirBandOnly) {
    Weather game(mainRule("spawnLeaves", {{"leafType", "speck"}}));
    // Half a view of 700 is added, so the first number is the top edge of the view. Leaves come
    // with that edge at -12660, but not at -12659 or -17601.
    game.lookAt(-12659 + 350, 5);
    game.lookAt(-17601 + 350, 5);
    EXPECT_FALSE(game.scene().getFirstObjectByType("speck"));

    game.lookAt(-12660 + 350, 60);
    const Rectangle view = game.camera().viewPort();
    int above = 0, left = 0, right = 0;
    const auto leaves = game.scene().getObjectsByType("speck");
    // A speck has no body to move it, so it is still exactly where it appeared and can be compared
    // with ==. The three conditions exclude each other, so their sum matches the number of leaves
    // only if each came in over one of these edges.
    for (const auto& leaf : leaves) {
        const bool isLevelWithView = leaf->y() >= view.top() && leaf->y() < view.bottom();
        above += leaf->y() == view.top() - 50 && std::abs(leaf->x()) <= 400;
        left += leaf->x() == view.left() - 50 && isLevelWithView;
        right += leaf->x() == view.right() + 50 && isLevelWithView;
    }
    // About one leaf a second, with room for chance.
    EXPECT_NEAR(std::ssize(leaves), 60, 8);
    EXPECT_EQ(above + left + right, std::ssize(leaves));
    EXPECT_GE(std::min({above, left, right}), 10);
}

} // namespace
} // namespace tolva
