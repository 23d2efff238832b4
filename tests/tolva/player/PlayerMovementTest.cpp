/*
 * Drives the player with keys, direct calls and set velocities, steps the simulation frame by
 * frame, and compares her speed, position, look direction and ground contact with worked-out
 * numbers. Each test builds its own Field, so nothing carries over from one to the next. Six steps
 * make a tenth of a second, and y grows downwards, so a rise is a negative speed and a smaller y.
 */
#include "tolva/game/events/ContactEvent.h"
#include "tolva/game/events/JumpEvent.h"
#include "tolva/game/levelBehaviors/GravityBehavior.h"
#include "tolva/player/Field.h"

namespace tolva {
namespace {

PlaygroundSetup underGravity(double multiplier) {
    const Value levels = HeightTable::points("multiplier", {{0, multiplier}});
    return {.behaviors = {{"gravity", typeOf<GravityBehavior>(), ValueMap{{"gravityLevels", levels}}}}};
}

TEST(PlayerMovement, SpeedsUpAsFastAsTheGroundLetsHer) {
    // The expected rates lie on one line, 220 plus 880 for every 3 of friction: 1.5 gives 220 +
    // 440 = 660 and 6 gives 220 + 1760 = 1980. Friction 3 must thus leave her at a speed of 110
    // after the six steps.
    const struct { double friction, acceleration; } cases[] = {{0, 220}, {1.5, 660}, {3, 1100}, {6, 1980}};
    for (const auto& [friction, acceleration] : cases) {
        Field game({.friction = friction});
        game.keyDown(Key::LEFT);
        game.step(6);
        EXPECT_NEAR(game.velocity().x, -acceleration / 10, 0.01) << "friction " << friction;
        EXPECT_EQ(game.movement().lookDirectionX(), -1);
    }
}

TEST(PlayerMovement, KeysAndButtonsAddUp) {
    const struct {
        bool left, right;
        double button, speed;
    } cases[] = {{false, true, 0, 250},
                 {false, false, -1, -250},
                 {false, true, 1, 500},
                 {true, true, 0, 0},
                 {true, false, 1, 0}};
    for (const auto& [left, right, button, speed] : cases) {
        Field game;
        game.setKey(Key::LEFT, left);
        game.setKey(Key::RIGHT, right);
        for (int frame = 0; frame < 30; ++frame) {
            // Each unit of input is worth a speed of 250, whether it comes from a key or from
            // here: the right key and a 1 reach 500, while the left key and a 1 cancel. The value
            // is given anew before every step.
            game.movement().setMovementAcceleration(button);
            game.step();
        }
        EXPECT_NEAR(game.velocity().x, speed, 0.01) << left << right << " button " << button;
    }
}

TEST(PlayerMovement, StopsByFrictionAndSoSlidesOnOverIce) {
    for (const auto& [friction, speed] : {std::pair{3.0, 0.0}, {0.0, 250.0}}) {
        Field game({.friction = friction});
        game.pressKey(Key::RIGHT, 90);
        game.step(30);
        EXPECT_NEAR(game.velocity().x, speed, 0.01) << "friction " << friction;
    }
}

TEST(PlayerMovement, KeepsSpeedBeyondHerOwnButCanBrake) {
    Field game;
    game.throwHer({600, 0});
    game.pressKey(Key::RIGHT, 6);
    EXPECT_NEAR(game.velocity().x, 600, 0.01);
    game.pressKey(Key::LEFT, 6);
    // Braking takes 1100 per second squared off 600 for a tenth of a second, which leaves 490. The
    // key to the right above neither added speed nor cut it down to 250.
    EXPECT_NEAR(game.velocity().x, 490, 0.01);
}

TEST(PlayerMovement, RidesAndRunsOnAMovingFloor) {
    Field game({.friction = 0});
    for (const Point velocity : {Point{100, 0}, {-100, 0}, {-100, -60}}) {
        bodyOf(*game.floor).setVelocity(velocity);
        game.step(5);
        EXPECT_NEAR(game.velocity().x, velocity.x, 0.01);
        EXPECT_NEAR(game.feet().y, game.floor->y(), 0.5);
    }
    game.pressKey(Key::LEFT, 90);
    // Her own 250 counts relative to the floor, which still moves at -100 from the last round.
    EXPECT_NEAR(game.velocity().x, -350, 0.01);
}

TEST(PlayerMovement, JumpsOncePerPressAndLandsAgain) {
    Field game;
    int jumps = 0;
    int landings = 0;
    const auto onJump = game.player().subscribe(JumpEvent::JUMP, [&](auto&) { ++jumps; });
    const auto onLanding =
        game.player().subscribe(ContactEvent::GROUND_CONTACTED, [&](auto&) { ++landings; });

    game.keyDown(Key::UP);
    double highest = game.feet().y;
    for (int frame = 0; frame < 120; ++frame) {
        game.step();
        highest = std::min(highest, game.feet().y);
    }
    // A start at 350 that loses 620 per second squared is used up after 350² / 1240, about 98.8
    // units. The whole flight takes about 68 frames, so the key is still down for some 50 frames
    // after the landing and must not set off a second jump.
    EXPECT_NEAR(Field::START.y - highest, 350.0 * 350 / (2 * (570 + 50)), 3);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(landings, 1);
}

TEST(PlayerMovement, HasOneUpdateOfGraceAndNeverSavesUpAJump) {
    for (const auto& [updatesInTheAir, jumps] : {std::pair{0, true}, {1, false}}) {
        Field game;
        game.movePlayer(Field::START - Point{0, 10});
        game.step(updatesInTheAir);
        game.movement().jump();
        // Without a jump she falls the 10 units in about 11 frames and then stands on the ground,
        // where a remembered jump would still lift her past the 50 units.
        game.step(30);
        EXPECT_EQ(game.feet().y < Field::START.y - 50, jumps) << updatesInTheAir;
    }
}

TEST(PlayerMovement, AJumpKeepsAFasterRise) {
    Field game;
    bodyOf(game.player()).setVelocity({0, -600});
    game.movement().jump();
    game.step();
    EXPECT_LT(game.velocity().y, -580);
}

TEST(PlayerMovement, IgnoresTheJumpKeyWhileTheLevelIsPaused) {
    Field game;
    game.levelModel().setPaused(true);
    game.pressKey(Key::UP);
    game.levelModel().setPaused(false);
    game.step(5);
    EXPECT_TRUE(game.movement().contactingGround());
}

TEST(PlayerMovement, LandsWithoutLosingSpeed) {
    Field game;
    game.dropHer({200, 400});
    EXPECT_NEAR(game.velocity().x, 200, 0.01);
}

TEST(PlayerMovement, IsNotHeldDownOnBouncyGround) {
    Field game({.restitution = 1});
    game.dropHer({0, 400});
    game.step(20);
    EXPECT_LT(game.feet().y, Field::START.y - 80);
}

TEST(PlayerMovement, StandsOnWhatGravityPullsHerToward) {
    const struct {
        double gravity;
        bool ceilingIsGround;
    } cases[] = {{1, false}, {0, true}, {-0.1, true}};
    for (const auto& [gravity, ceilingIsGround] : cases) {
        Field game({}, underGravity(gravity));
        game.throwHer();
        // She starts below the floor and rises against its underside, which counts as ground only
        // where gravity does not pull her away from it, at a multiplier of 0 or less. A jump then
        // pushes her off downwards, at +350.
        game.movePlayer(Field::START + Point{0, 150}, {0, -200});
        ASSERT_EQ(game.stepUntil([&] { return game.movement().contactingGround(); }, 20), ceilingIsGround)
            << "gravity " << gravity;
        if (gravity < 0) {
            game.movement().jump();
            game.step();
            EXPECT_NEAR(game.velocity().y, 350, 0.01);
        }
    }
}

TEST(PlayerMovement, AWallIsNoGround) {
    Field game;
    game.throwHer();
    game.create("smallWall", {game.feet().x + 8, game.feet().y - 75});
    game.keyDown(Key::RIGHT);
    EXPECT_FALSE(game.stepUntil([&] { return game.movement().contactingGround(); }, 10));
    EXPECT_NEAR(game.feet().x, Field::START.x, 1);
}

TEST(PlayerMovement, OutlivesTheGroundThatSheLastStoodOn) {
    Field game;
    const auto platform = game.create("largePlatform", {250, 100});
    game.movePlayer({350, 100});
    game.step(10);
    // The ground is taken away while she stands on it, so the steps that follow must not reach for
    // it through anything that the movement kept.
    game.scene().removeObject(*platform, true);
    game.scene().garbageCollect();
    game.keyDown(Key::RIGHT);
    game.step(90);
    EXPECT_NEAR(game.feet().y, Field::START.y, 0.5);
}

TEST(PlayerMovement, StaysInsideTheLevel) {
    Field game({}, {.bounds = {0, 0, 700, 700}});
    for (const auto& [key, x] : {std::pair{Key::LEFT, 8.0}, {Key::RIGHT, 692.0}}) {
        game.keyDown(key);
        game.step(220);
        EXPECT_NEAR(bodyOf(game.player()).position().x, x, 0.2);
        game.keyUp(key);
    }
}

TEST(PlayerMovement, TheWindPushesHerInTheAirUntilSheKeepsUp) {
    const struct {
        bool airborne;
        double speed, wind, gain;
    } cases[] = {{true, 0, 100, 5},
                 {true, 0, -100, -5},
                 {true, 150, 100, 0},
                 {true, 150, -100, -5},
                 {false, 0, 100, 0}};
    for (const auto& [airborne, speed, wind, gain] : cases) {
        Field game({.friction = 0});
        if (airborne)
            game.throwHer({speed, 0});
        // A step adds 5 while she is slower than the wind in its direction: at 150 a wind of 100
        // gives nothing, and one of -100 takes 5 off. On the ground it has no effect.
        game.movement().blow(std::copysign(60, wind), wind);
        game.step();
        EXPECT_NEAR(game.velocity().x - speed, gain, 0.01) << speed << " in a wind of " << wind;
    }
}

TEST(PlayerMovement, WithoutInputFacesWhereSheGoesAndStillJumpsOnCommand) {
    Field game({.friction = 0});
    game.movement().setInputEnabled(false);
    game.movement().setVelocityX(-50);
    game.keyDown(Key::RIGHT);
    game.pressKey(Key::UP);
    EXPECT_NEAR((game.velocity() - Point{-50, 0}).length(), 0, 0.01);
    EXPECT_EQ(game.movement().lookDirectionX(), -1);

    game.movement().jump();
    game.step(10);
    EXPECT_FALSE(game.movement().contactingGround());

    // Turned by 3 radians, almost half a turn, she moves left in the world but forwards in her own
    // frame, so the direction flips to 1. Of the forced -7 below only the sign counts.
    bodyOf(game.player()).setRotation(3);
    game.step();
    EXPECT_EQ(game.movement().lookDirectionX(), 1) << "upside down";
    game.movement().forceLookDirection(-7);
    game.step();
    EXPECT_EQ(game.movement().lookDirectionX(), -1);
}

} // namespace
} // namespace tolva
