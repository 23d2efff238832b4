/*
 * Checks platforms that hang from something: two tied over pegs as a pulley, and a swing that
 * turns about an axle. PulleySet builds the four linked parts in any order, and the tests then
 * load one side, store parts or stream them while watching positions on every frame, since a joint
 * that slips or jerks may look right again at the end.
 */
#include "kiv/events/CollectionEvent.h"
#include "support/Allocations.h"
#include "tolva/support/Playground.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

/// The two platforms and two pegs of a pulley, laid out like the first one of the climb.
struct PulleySet {
    static constexpr double REST_Y = 400;

    /// `order` is a permutation of R and L, the platforms, and r and l, their pegs.
    explicit PulleySet(Playground& game, std::string_view order = "RLrl", double pegHeight = 231) {
        const auto platform = [&](double x, const std::string& side, const std::string& otherSide) {
            // The parts find each other by ID: the platform "right" looks for "rightPeg" and
            // "left", so these names and those of the pegs below have to agree.
            return game.createWith("pulleyPlatform", {x, REST_Y}, "pulley",
                                   ValueMap{{"axleID", side + "Peg"}, {"otherPlatformID", otherSide}}, side);
        };
        // Each letter has to occur once. One that is left out leaves its pointer null, and any
        // letter but R, L and r makes the left peg.
        for (const char part : order) {
            if (part == 'R')
                right = platform(346.5, "right", "left");
            else if (part == 'L')
                left = platform(200, "left", "right");
            else if (part == 'r')
                rightPeg = game.create("pegPlatform", {378, REST_Y - pegHeight}, "rightPeg");
            else
                leftPeg = game.create("pegPlatform", {250.5, REST_Y - pegHeight}, "leftPeg");
        }
    }

    int ropesShown() const {
        return left->getGraphicByID("pulleyLine")->visible() + right->getGraphicByID("pulleyLine")->visible();
    }

    ObjectPointer left, right, leftPeg, rightPeg;
};

TEST(Pulley, IsTiedAndShowsOneRopeInWhateverOrderItsPartsArrive) {
    Playground game;
    // In ascending order of character codes, so next_permutation goes through all 24 orders before
    // it reports that none is left.
    std::string order = "LRlr";
    do {
        SCOPED_TRACE(order);
        const PulleySet set(game, order);
        game.step(30);
        EXPECT_EQ(set.ropesShown(), 1);
        EXPECT_NEAR(set.left->y(), PulleySet::REST_Y, 1);
        EXPECT_NEAR(set.right->y(), PulleySet::REST_Y, 1);
        // Clears the scene for the next order, which uses the same IDs again.
        for (const auto& part : {set.right, set.left, set.rightPeg, set.leftPeg})
            game.store(*part);
    } while (std::ranges::next_permutation(order).found);
}

TEST(Pulley, SinksUnderThePlayerWithOneCreakAndDriftsBackWithoutHer) {
    Playground game;
    const PulleySet set(game);
    game.addPlayer({250, 398});
    game.step(10);
    EXPECT_EQ(game.timesHeard("Pulley"), 0);
    game.step(70);
    EXPECT_GT(set.left->y(), PulleySet::REST_Y + 40);
    // What one side sinks the other rises: with the left at 450 the right has to be near 350.
    EXPECT_NEAR(set.left->y() + set.right->y(), 2 * PulleySet::REST_Y, 2);
    EXPECT_NEAR(game.feet().y, set.left->y(), 3);
    EXPECT_EQ(game.timesHeard("Pulley"), 1);

    game.store(game.player());
    game.stepSeconds(30);
    // The drift is slow, so it only has to come back within 22, about half of the 40 or more that
    // it had sunk.
    EXPECT_NEAR(set.left->y(), PulleySet::REST_Y, 22);
}

TEST(Pulley, ComesToRestWhenTheOtherPlatformReachesItsPeg) {
    for (const double pegHeight : {231, 281, 406}) {
        SCOPED_TRACE(pegHeight);
        Playground game;
        const PulleySet set(game, "RLrl", pegHeight);
        game.addPlayer({250, 398});
        // The other platform stops 80 below its peg. With a peg height of 231 it rises by 151, to
        // 249 under a peg at 169, and hers comes to rest at 551.
        const double rope = pegHeight - 80;
        for (int frame = 0; frame < 900; ++frame) {
            game.step();
            // Checked on each frame, because a platform that shoots past its peg or tips over
            // could settle again before the end.
            ASSERT_GT(set.right->y(), PulleySet::REST_Y - rope - 5) << "frame " << frame;
            ASSERT_LT(std::abs(set.right->rotation()), 0.3) << "frame " << frame;
        }
        EXPECT_NEAR(set.left->y(), PulleySet::REST_Y + rope, 3);
        EXPECT_NEAR(game.feet().y, set.left->y(), 3);
    }
}

TEST(Pulley, DrawsItsRopeUpToThePegsAndAcrossWithoutAllocating) {
    {
        Playground game({.draw = true});
        const PulleySet set(game);
        game.step();
        // One point on each stretch: up to the left peg, across just below the pegs' top at 169,
        // and down to the right platform.
        for (const Point point : {Point{251, 250}, Point{320, 171}, Point{396, 250}})
            EXPECT_EQ(game.pixel(point.x, point.y), 0x006600u) << point.x << ", " << point.y;
    }
    Playground game;
    const PulleySet set(game);
    // The first frames may allocate while things are set up; only those after them must not.
    game.step(5);
    EXPECT_EQ(allocationsOf([&] { game.step(10); }), 0u);
}

Point axleOf(const ObjectPointer& swing) {
    // The axle is fixed 150 above the platform in its own coordinates. Unturned at {200, 400} it
    // lies at {275, 250}, which the tests expect at any tilt.
    return swing->transform().transformPoint({75, -150});
}

TEST(Swing, SwingsAboutItsAxleWhenThePlayerLandsOnOneEnd) {
    Playground game;
    const auto swing = game.create("swingPlatform", {200, 400});
    game.step(60);
    EXPECT_LT((swing->position() - Point{200, 400}).length(), 0.5);

    // Over the left end and far from the middle at 275, so that her weight tips the swing.
    game.addPlayer({205, 380});
    double greatestTilt = 0;
    for (int frame = 0; frame < 180; ++frame) {
        game.step();
        greatestTilt = std::max(greatestTilt, std::abs(swing->rotation()));
        ASSERT_LT((axleOf(swing) - Point{275, 250}).length(), 1) << "frame " << frame;
    }
    EXPECT_GT(greatestTilt, 0.08);
    EXPECT_TRUE(game.movement().contactingGround());
}

TEST(Swing, KeepsItsAxleAndLeavesNothingBehindWhenStreamedInMidSwing) {
    Playground game;
    auto swing = game.create("swingPlatform", {200, 400});
    bodyOf(*swing).setVelocity({200, 0});
    // Counting starts once the swing exists, so its own body and joint are left out and the net
    // change has to be 0 after equally many removals and additions.
    int bodiesAndJoints = 0;
    const auto added =
        game.level().subscribe(kiv::CollectionEvent::ITEM_ADDED, [&](auto&) { ++bodiesAndJoints; });
    const auto removed =
        game.level().subscribe(kiv::CollectionEvent::ITEM_REMOVED, [&](auto&) { --bodiesAndJoints; });

    for (int round = 0; round < 5; ++round) {
        // Only one push was given before the loop, so the swinging has to survive each streaming
        // for the tilt to pass 0.3 again. Rebuilding the joint from the tilted pose must not move
        // the axle either.
        ASSERT_TRUE(game.stepUntil([&] { return std::abs(swing->rotation()) > 0.3; }));
        swing = game.streamOutAndIn(*swing);
        game.step(45);
        EXPECT_LT((axleOf(swing) - Point{275, 250}).length(), 1) << "round " << round;
    }
    EXPECT_EQ(bodiesAndJoints, 0);
}

} // namespace
} // namespace tolva
