/*
 * Checks how the snail and the bees react to the player, to time and to being streamed out and in.
 * The snail tests read the animation ID; the bee tests share Apiary, a scene with ground, player
 * and hive whose helpers query the swarm afresh at each call. Many checks bracket a moment by
 * stepping to just before and just after it, so steps added in between would shift the result.
 */
#include "kiv/game/graphics/AnimationSetGraphic.h"
#include "kiv/settings/SettingsManager.h"
#include "kiv/settings/SoundSettings.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/game/objectBehaviors/props/BeeBehavior.h"
#include "tolva/game/objectBehaviors/props/SnailBehavior.h"
#include "tolva/rules/Rules.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

constexpr double GROUND = 400;

const std::string& poseOf(const kiv::GameObject& snail) {
    return snail.getGraphicByID<kiv::AnimationSetGraphic>("main")->currentAnimationID();
}

TEST(Snail, HidesFromHerAndComesOutThreeSecondsAfterSheHasGone) {
    Playground game;
    game.create("moon", {0, GROUND});
    const auto snail = game.create("snail", {300, GROUND - 18});
    game.addPlayer({200, GROUND});
    game.step(60);
    EXPECT_EQ(poseOf(*snail), "idle") << "the ground does not frighten it";

    game.keyDown(Key::RIGHT);
    ASSERT_TRUE(game.stepUntil([&] { return poseOf(*snail) == "hide"; }, 60));
    game.keyUp(Key::RIGHT);
    // She stays close for longer than the three seconds, which shows that the wait does not start
    // while she is still there.
    game.movePlayer({280, GROUND});
    game.stepSeconds(5);
    EXPECT_EQ(poseOf(*snail), "hide");

    game.movePlayer({100, GROUND});
    // 2.9 seconds after she has left it still hides, and at 3.1 it is coming out, which brackets
    // the three seconds.
    game.stepSeconds(2.9);
    EXPECT_EQ(poseOf(*snail), "hide");
    game.stepSeconds(0.2);
    EXPECT_EQ(poseOf(*snail), "unhide");
    ASSERT_TRUE(game.stepUntil([&] { return poseOf(*snail) == "idle"; }));
    // The idle pose has to loop again after the poses in between.
    EXPECT_TRUE(snail->getGraphicByID<kiv::AnimationSetGraphic>("main")->loop());
}

TEST(Snail, ComesOutOnlyWhenUprightOrAfterLeavingTheView) {
    const struct {
        double rotation;
        bool comesOut;
    } cases[] = {{0.08, true}, {-0.08, true}, {2 * PI - 0.01, true}, {0.09, false}, {-PI, false}};
    for (const auto& [rotation, comesOut] : cases) {
        SCOPED_TRACE(rotation);
        Playground game;
        // Without gravity, and with the snail static, the rotation under test stays as it was set.
        game.physics().setGravity({});
        const auto snail =
            game.createFromState("snail", ValueMap{{"position", Point{300, 300}}, {"rotation", rotation}});
        bodyOf(*snail).setIsStatic(true);
        // Overlaps the snail, to frighten it without a player. Storing the log later takes the
        // cause away, and the 4 seconds outlast the snail's wait of three.
        const auto log = game.create("tinyLog", {275, 290});
        game.step(2);
        ASSERT_EQ(poseOf(*snail), "hide");
        game.store(*log);
        game.stepSeconds(4);
        EXPECT_EQ(behaviorOf<SnailBehavior>(*snail).hidden(), !comesOut);

        // Coming back into view resets the snail at any angle, also at those where it would have
        // stayed hidden.
        game.streamOutAndIn(*snail);
        EXPECT_FALSE(behaviorOf<SnailBehavior>(*snail).hidden());
        EXPECT_EQ(poseOf(*snail), "idle");
    }
}

/// A hive at the height of her head, some way to her right.
struct Apiary : Playground {
    static constexpr Point HIVE{400, GROUND - 50};
    static constexpr Point FAR_OFF{-300, GROUND};

    explicit Apiary(bool muted = false) {
        // Set for each Apiary, also when false, because the settings are reached through a static
        // getter and could carry over from a muted one.
        kiv::SettingsManager::getSettings<kiv::SoundSettings>()->setMuted(muted);
        create("moon", {0, GROUND});
        addPlayer({300, GROUND});
        hive = create("beehive", HIVE, "hive");
    }

    std::vector<ObjectPointer> bees() const { return scene().getObjectsByType("bee"); }

    std::size_t attackers() const {
        return std::ranges::count(bees(), BeeStatus::Attacking, [](const ObjectPointer& bee) {
            return behaviorOf<BeeBehavior>(*bee).status();
        });
    }

    // Gives 0 when there are no bees, so an upper bound on it does not prove that a swarm exists.
    double farthestBeeFrom(Point point) const {
        double distance = 0;
        for (const auto& bee : bees())
            distance = std::max(distance, (bee->position() - point).length());
        return distance;
    }

    std::vector<double> buzzVolumes() const {
        std::vector<double> volumes;
        for (const PlayingSound& sound : playingSounds()) {
            if (sound.name == soundID("Bee"))
                volumes.push_back(sound.volume);
        }
        return volumes;
    }

    // Touches the hive for two frames only and then takes her 700 away, so that any attack seen
    // afterwards was set off by the touch.
    void brushHive() {
        movePlayer({HIVE.x, GROUND});
        step(2);
        movePlayer(FAR_OFF);
    }

    ObjectPointer hive;
};

TEST(Beehive, LetsOutThreeToSixBeesOnce) {
    Apiary game;
    std::set<std::size_t> counts;
    // Thirty swarms make it very likely that each size turns up: if the four were equally likely,
    // one would be missing with a chance of about 4 * 0.75^30, or 0.0007.
    for (int swarm = 0; swarm < 30; ++swarm) {
        const auto bees = game.bees();
        counts.insert(bees.size());
        // Each bee starts at most 20 away on either axis from a point 15 below the hive's
        // position.
        EXPECT_LE(game.farthestBeeFrom(Apiary::HIVE + Point{0, 15}), std::hypot(20, 20));
        game.streamOutAndIn(*game.hive);
        // The same bees as before: a hive that is streamed in again must not let out a second
        // swarm.
        EXPECT_EQ(game.bees(), bees);

        // The old bees have to go before the next hive is made, or they would be counted with its
        // swarm.
        for (const auto& bee : bees)
            game.store(*bee);
        EXPECT_TRUE(game.buzzVolumes().empty());
        game.store(*game.hive);
        game.hive = game.create("beehive", Apiary::HIVE);
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{3, 4, 5, 6}));
}

TEST(Bees, ChaseHerForAFewSecondsAndThenGoHome) {
    Apiary game;
    game.stepSeconds(3);
    EXPECT_LT(game.farthestBeeFrom(Apiary::HIVE), 100);

    game.keyDown(Key::RIGHT);
    ASSERT_TRUE(game.stepUntil([&] { return game.attackers() > 0; }, 60));
    // Running on for 1.5 seconds and standing for 1.4 makes 2.9 since the attack began, when all
    // still chase her. After 3.2 more, at 6.1, none does.
    game.stepSeconds(1.5);
    game.keyUp(Key::RIGHT);
    game.stepSeconds(1.4);
    EXPECT_EQ(game.attackers(), game.bees().size());
    EXPECT_GT(game.feet().x, Apiary::HIVE.x + 250);
    EXPECT_LT(game.farthestBeeFrom(game.player().getBounds().center()), 100);
    EXPECT_EQ(game.timesHeard("BeehiveImpact"), 1);

    game.stepSeconds(3.2);
    EXPECT_EQ(game.attackers(), 0u);
    game.stepSeconds(4);
    EXPECT_LT(game.farthestBeeFrom(Apiary::HIVE), 100);
}

TEST(Bees, StayAngryAndLoudWhileSheLeansOnTheHive) {
    Apiary game;
    ASSERT_EQ(game.buzzVolumes().size(), game.bees().size());
    for (const double volume : game.buzzVolumes())
        EXPECT_NEAR(volume, 0.075, 0.016);

    game.movePlayer({Apiary::HIVE.x, GROUND});
    game.stepSeconds(8);
    EXPECT_EQ(game.attackers(), game.bees().size());
    // Leaning on the hive has to set it off again and again, since a single touch would have worn
    // off within the 8 seconds.
    EXPECT_GT(game.timesHeard("BeehiveImpact"), 3);
    const double loud = game.buzzVolumes().front();
    EXPECT_NEAR(loud, 0.45, 0.03);

    game.movePlayer({-900, GROUND});
    game.stepSeconds(1);
    // In one second the volume may fall by 0.225, so from 0.45 it should be at about 0.225 and not
    // yet silent.
    EXPECT_NEAR(game.buzzVolumes().front(), loud - 0.25 * 0.9, 0.01) << "the buzz dies away gradually";
}

TEST(Bees, FindTheirOwnHiveAgainInWhateverOrderTheyComeBack) {
    Apiary game;
    const auto bees = game.bees();
    // The bees come back at three different times: this one while the hive is there, the next
    // while it is gone, and the last after its return. Three is the smallest swarm, so the indices
    // are valid.
    game.streamOutAndIn(*bees[0]);
    const Value hiveState = game.store(*game.hive);
    game.streamOutAndIn(*bees[1]);

    const auto stranger = game.createFromState("beehive", hiveState, "another");
    // The pool hands out the same object under another ID. The bees must therefore know their hive
    // by its ID, since a kept pointer would make them answer to the stranger.
    ASSERT_EQ(stranger, game.hive);
    game.brushHive();
    EXPECT_EQ(game.timesHeard("BeehiveImpact"), 1);
    EXPECT_EQ(game.attackers(), 0u);

    game.store(*stranger);
    game.createFromState("beehive", hiveState, "hive");
    game.streamOutAndIn(*bees[2]);
    game.brushHive();
    EXPECT_EQ(game.attackers(), bees.size());

    game.store(game.player());
    game.step();
    EXPECT_EQ(game.attackers(), 0u) << "there is no one left to chase";
}

TEST(Bees, FlyTheSameWayWithTheSoundOff) {
    const auto flight = [](bool muted) {
        Apiary game(muted);
        EXPECT_EQ(game.buzzVolumes().empty(), muted);
        game.step(60);
        return game.bees().back()->position();
    };
    // Sound may not influence the flight, for instance by using up random numbers that the bees'
    // movement would otherwise get.
    EXPECT_EQ(flight(true), flight(false));
}

TEST(Bees, AreTheSameSwarmWhenSheComesBackFromFarAway) {
    constexpr Point hive{1500, 0};
    const Value metaData = ValueMap{{"bounds", Rectangle{hive.x - 15, hive.y, 30, 30}}};
    Playground game({.behaviors = {mainRule("loadObjects")},
                     .placements = {{"player", "player", kiv::stateAt({0, 0})},
                                    {"hive", "beehive", kiv::stateAt(hive), metaData}},
                     .camera = centeredOn("player")});
    const auto beesSeenFrom = [&](Point feet) {
        game.movePlayer(feet);
        // Moves the view to her at once, so that the steps that follow load and unload objects
        // around the new place.
        game.camera().reposition();
        game.step(5);
        return game.scene().getObjectsByType("bee");
    };

    const std::size_t swarm = beesSeenFrom(hive - Point{200, 0}).size();
    ASSERT_GE(swarm, 3u);
    EXPECT_TRUE(beesSeenFrom({0, 0}).empty());

    // Her feet are 50 below the hive, as in Apiary, so she touches it. An equal count shows that
    // no second swarm came out, and the attack that the returned bees are tied to their hive.
    const auto bees = beesSeenFrom(hive + Point{0, 50});
    EXPECT_EQ(bees.size(), swarm);
    for (const auto& bee : bees)
        EXPECT_EQ(behaviorOf<BeeBehavior>(*bee).status(), BeeStatus::Attacking);
}

} // namespace
} // namespace tolva
