/*
 * Puts moving platforms into a simulated game and checks where their timed loops of way points
 * have taken them after a known number of frames. The fixture holds one playground for each test,
 * and its helpers turn a movement map into a live platform. The position follows from the level's
 * elapsed time less a start offset, so expected values are worked out from that clock. Other tests
 * let a platform wait for the player or for a leader named by id, and check that storing, pooling
 * and restoring keep the phase and the waiting intact.
 */
#include "support/Errors.h"
#include "tolva/data/ContactGroups.h"
#include "tolva/game/levelBehaviors/LoadObjectsBehavior.h"
#include "tolva/game/objectBehaviors/platforms/MovingPlatformBehavior.h"
#include "tolva/support/Playground.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

// The time belongs to the leg that leaves this point: it is the number of seconds until the next
// point is reached, and the last point leads back to the first. The coordinates are offsets from
// the platform's own position.
Value wayPoint(double time, double x, double y) {
    return ValueMap{{"time", time}, {"x", x}, {"y", y}};
}

/// 200 pixels to the right and back, in four seconds.
Value shuttle(ValueMap state = {}) {
    state.set("wayPoints", ValueArray{wayPoint(2, 0, 0), wayPoint(2, 200, 0)});
    return state;
}

// A platform with this movement stands still until something in the player's contact group touches
// it; the other one waits for the object whose id is "leader".
const Value ON_CONTACT = shuttle({{"startContactGroup", ContactGroups::PLAYER}});
const Value FOLLOWING = shuttle({{"startObjectID", "leader"}});

MovingPlatformBehavior& movementOf(const ObjectPointer& platform) {
    return behaviorOf<MovingPlatformBehavior>(*platform);
}

struct MovingPlatform : testing::Test {
    ObjectPointer add(Point position, const Value& movement, std::optional<std::string> id = {}) {
        return game.createWith("movingPlatform", position, "movement", movement, std::move(id));
    }
    // Start offsets are measured on this clock. An offset equal to it puts a new platform at the
    // very beginning of its loop.
    double now() const { return game.level().elapsedTime().totalSeconds; }

    Playground game;
};

TEST_F(MovingPlatform, GoesRoundItsLoopAndPausesBetweenEqualWayPoints) {
    // The legs take 1, 0.5, 2 and 0.5 seconds, 4 in all, or 240 frames. The second leg joins equal
    // points and so is the pause. Frame 150 is 2.5 seconds in, one second into the two-second
    // climb, hence half of -200.
    const ValueArray loop{wayPoint(1, 0, 0), wayPoint(0.5, 100, 0), wayPoint(2, 100, 0),
                          wayPoint(0.5, 100, -200)};
    const auto platform = add({300, 400}, ValueMap{{"wayPoints", loop}, {"startTimeOffset", now()}});
    EXPECT_EQ(movementOf(platform).getWayPointBounds(), (Rectangle{300, 200, 100, 200}));

    const struct {
        int frame;
        Point offset;
    } stops[] = {{30, {50, 0}},      {65, {100, 0}},    {85, {100, 0}},
                 {150, {100, -100}}, {225, {50, -100}}, {240 * 20 + 30, {50, 0}}};
    const int firstFrame = game.frame();
    for (const auto& [frame, offset] : stops) {
        // The frames in the table count from the start of the loop, so each pass steps only the
        // difference, such as 35 frames from 30 to 65. The last entry is twenty whole rounds plus
        // 30 frames and must match the first, which shows that no error builds up.
        game.step(firstFrame + frame - game.frame());
        EXPECT_LT((platform->position() - Point{300, 400} - offset).length(), 0.01) << "frame " << frame;
    }
}

TEST_F(MovingPlatform, ANegativePhaseCountsBackFromTheEndOfTheLoop) {
    // The phase is -1 second, which in a loop of four seconds means 3: one second into the way
    // back, at x 100 and moving left at 100 pixels a second.
    const auto platform = add({0, 0}, shuttle({{"startTimeOffset", now() + 1}}));
    EXPECT_NEAR(platform->x(), 100, 1e-6);
    EXPECT_NEAR(bodyOf(*platform).velocity().x, -100, 1e-3);
}

TEST_F(MovingPlatform, ComesBackInStepHoweverLongItWasAway) {
    const auto stayed = add({0, 0}, shuttle({{"startTimeOffset", 0.7}}));
    const auto left = add({0, 100}, shuttle({{"startTimeOffset", 0.7}}));
    game.step(50);
    const Value state = game.store(*left);
    // Nothing moves the stored platform during these frames, so it can only match its twin if its
    // phase is taken from the level's clock again.
    game.step(137);

    const auto back = game.createFromState("movingPlatform", state);
    game.step(10);
    EXPECT_NEAR(back->x(), stayed->x(), 0.01);
    // The way points must still be laid out from the first position. Using the place where it was
    // stored would shift these bounds.
    EXPECT_EQ(movementOf(back).getWayPointBounds(), (Rectangle{0, 100, 200, 0}));
}

TEST_F(MovingPlatform, APooledOneForgetsTheOffsetOfItsLastLife) {
    game.store(*add({0, 0}, shuttle({{"startTimeOffset", 1}})));
    // With no offset the phase is the level's time itself, at 100 pixels a second on the first
    // leg. An offset of 1 left over from the pool would set it a second back.
    EXPECT_NEAR(add({0, 0}, shuttle())->x(), 100 * now(), 1e-6);
}

TEST_F(MovingPlatform, WaitsForThePlayerAndThenCarriesHerAndStartsItsFollower) {
    const auto follower = add({100, 100}, FOLLOWING);
    const auto leader = add({100, 400}, ON_CONTACT, "leader");
    // The log rests on the leader for a second but is not in the player's contact group, so
    // neither platform may start.
    game.create("tinyLog", {100, 370});
    game.step(60);
    EXPECT_EQ(leader->position(), (Point{100, 400}));
    EXPECT_EQ(follower->position(), (Point{100, 100}));

    game.addPlayer({180, 390});
    ASSERT_TRUE(game.stepUntil([&] { return movementOf(leader).started(); }, 60));
    game.step(90);
    // 90 frames are 1.5 seconds, or 150 pixels from x 100. The leeway covers about one frame of
    // travel, 1.7 pixels.
    EXPECT_NEAR(leader->x(), 250, 2);
    EXPECT_NEAR(follower->x(), leader->x(), 0.01);
    // She landed 80 pixels from the leader's left end and must still be there, carried along
    // without a key held.
    EXPECT_NEAR(game.feet().x - leader->x(), 80, 10);
    EXPECT_NEAR(game.feet().y, 400, 1);
}

TEST_F(MovingPlatform, TakesThePlayerUpAndDownWithoutLosingHer) {
    const ValueArray lift{wayPoint(2, 0, 0), wayPoint(2, 0, -200)};
    const auto platform = add({100, 400}, ValueMap{{"wayPoints", lift}});
    game.addPlayer({150, 395});
    game.step(20);
    // 480 frames take the lift up and down twice, so both turning points are passed with her on
    // it.
    for (int frame = 0; frame < 480; ++frame) {
        game.step();
        ASSERT_NEAR(game.feet().y, platform->y(), 7) << "frame " << frame;
    }
}

TEST_F(MovingPlatform, ALateFollowerCatchesUpWithItsLeader) {
    const auto leader = add({0, 0}, ON_CONTACT, "leader");
    game.step(45);
    movementOf(leader).start();
    game.step(30);
    // The leader started 30 frames ago, which is 50 pixels. A follower that counted from its own
    // creation would be at 0, and one that used the level's clock would be too far on.
    EXPECT_NEAR(add({0, 100}, FOLLOWING)->x(), 50, 0.01);
}

TEST_F(MovingPlatform, AFollowerIgnoresWhateverThePoolMakesOfItsLeader) {
    const auto leader = add({0, 0}, ON_CONTACT, "leader");
    const auto follower = add({0, 100}, FOLLOWING);
    const Value state = game.store(*leader);
    // The pool has to hand out the very same object here, or the test would prove nothing. It now
    // moves under another id, and the follower must not take it for its leader.
    ASSERT_EQ(add({0, 200}, shuttle(), "stranger"), leader);
    EXPECT_FALSE(movementOf(follower).started());

    movementOf(game.createFromState("movingPlatform", state, "leader")).start();
    EXPECT_TRUE(movementOf(follower).started());
}

TEST_F(MovingPlatform, RefusesALoopThatCannotBeTravelled) {
    // Both errors come out of creating the platform, before a frame is stepped.
    EXPECT_EQ(errorOf([&] { add({}, ValueMap{}); }), "Way points not set");
    EXPECT_EQ(errorOf([&] {
                  add({}, ValueMap{{"wayPoints", ValueArray{wayPoint(0, 0, 0)}}});
              }),
              "Way point time must be greater than 0");
}

TEST(MovingPlatformFollower, TakesItsPhaseFromALeaderThatIsStoredOutOfView) {
    const ValueMap streaming{
        {"playerObjectTypeID", "player"},  {"addObjectDistance", 100},
        {"removeObjectDistance", 200},     {"groupedObjectTag", 0},
        {"maxAdjacentObjectDistance", 10}, {"objectStateSectionHeight", 500},
    };
    const Value leader = kiv::stateAt({0, -3000});
    // The leader's stored state says it started one second before the level's time zero, so the
    // follower's phase is the elapsed time plus one: 100 pixels ahead of 100 times the clock.
    leader.set("behaviors", ValueMap{{"movement", shuttle({{"started", true}, {"startTime", -1}})}});
    Playground game({.behaviors = {{"loadObjects", typeOf<LoadObjectsBehavior>(), streaming}},
                     .placements = {{"leader", "movingPlatform", leader}}});
    // At 3000 pixels away the leader is far beyond the distance for adding objects. Were it in the
    // scene, the follower could read the live object instead of the stored state.
    ASSERT_FALSE(game.scene().getObject("leader"));

    const auto follower = game.createWith("movingPlatform", {0, 100}, "movement", FOLLOWING);
    EXPECT_NEAR(follower->x(), 100 + 100 * game.level().elapsedTime().totalSeconds, 0.01);
}

} // namespace
} // namespace tolva
