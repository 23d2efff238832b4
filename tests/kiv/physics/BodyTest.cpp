/*
 * Pins down how a single body moves, sleeps, leaves and re-enters the world, and changes its
 * shapes. Each test builds bodies with the PhysicsScene helpers, steps the world in sixtieths of a
 * second, and compares the outcome with figures worked out from GRAVITY, the pushes or the
 * velocities. Tests that need undisturbed motion turn gravity off first.
 */
#include "kiv/events/CollectionEvent.h"
#include "kiv/game/physics/shapes/ICircleShape.h"
#include "kiv/physics/PhysicsScene.h"
#include "support/Errors.h"

namespace kiv {
namespace {

using PhysicsBodies = PhysicsTest;

TEST_F(PhysicsBodies, MoveAsTheirKindAllows) {
    // The kinematic flag matters only together with the static one: that pair keeps its velocity
    // and ignores gravity, while kinematic alone falls like an ordinary body. A density of 0 does
    // not stop a body from falling either.
    const struct {
        BodySettings settings;
        double density;
        Point velocityAfterASecond;
    } cases[] = {
        {{}, 1, {30, GRAVITY}},
        {{}, 0, {30, GRAVITY}},
        {{.isKinematic = true}, 1, {30, GRAVITY}},
        {{.isStatic = true, .isKinematic = true}, 1, {30, 0}},
        {{.isStatic = true}, 1, {0, 0}},
    };
    for (const auto& [settings, density, velocity] : cases) {
        const Body body = make({circleShape({}, 5, {.density = density})}, settings);
        body->setVelocity({30, 0});
        physics.addBody(*body);
        step(60);
        EXPECT_THAT(body->velocity(), IsNear(velocity.x, velocity.y, 0.01));
        EXPECT_NEAR(body->position().x, velocity.x, 0.01);
        // The cases all start at the origin, so a body left behind would collide with the next
        // one.
        physics.removeBody(*body);
    }
}

TEST_F(PhysicsBodies, AJumpAt350PixelsASecondRises97Pixels) {
    addGround();
    const Body girl =
        add({0, -52},
            {circleShape({0, 15}, 8, {.density = 0.5, .friction = 0, .restitution = 0}),
             rectangleShape({-8, 15, 16, 37}, {.density = 0.5, .friction = 0.7, .restitution = 0})},
            {.allowSleep = false, .fixedRotation = true});
    step(30);
    const double standingY = girl->position().y;
    // The lower shape ends 15 + 37 = 52 px below the body's origin, so standing on y = 0 means
    // -52. The box is 45 px high because the circle's top is at 15 - 8 = 7.
    EXPECT_NEAR(standingY, -52, 0.25);
    EXPECT_THAT(girl->getBoundingBox().size(), IsNear(16, 45, 0.25));

    girl->setVelocity({0, -350});
    while (girl->velocity().y < 0) {
        step();
        // A push of 5 adds 5/6 px/s in a step, or 50 px/s² on top of 570. In theory that gives
        // 350² / (2 * 620) = 98.8 px, and moving in whole steps brings it down to about 96.3. It
        // has to be repeated because a push lasts for one step.
        girl->accelerate(0, 5);
    }
    EXPECT_NEAR(standingY - girl->position().y, 97, 1);
}

TEST_F(PhysicsBodies, PushesActForOneStepWhateverTheMass) {
    physics.setGravity({});
    const Body light = addBox({0, 0});
    const Body heavy = addBox({100, 0}, {}, {.density = 50});
    light->accelerate(0, 6);
    // The point counts from the body's own origin. A velocity of 1 px/s applied 10 px off centre,
    // divided by the square's (20² + 20²) / 12 = 66.7, gives 0.15 radians a second.
    heavy->accelerate(0, 6, Point{10, 0});
    step(5);
    EXPECT_THAT(light->velocity(), IsNear(0, 1, 1e-4));
    EXPECT_THAT(heavy->velocity(), IsNear(0, 1, 1e-4));
    EXPECT_EQ(light->angularVelocity(), 0);
    EXPECT_NEAR(heavy->angularVelocity(), 0.15, 1e-4);

    light->spin(6);
    step(5);
    EXPECT_NEAR(light->angularVelocity(), 0.15, 1e-4);
}

TEST_F(PhysicsBodies, APlatformWithoutDensityFallsOnceItIsNotStaticAndStillCarries) {
    const Body platform =
        addBox({0, 10}, {.isStatic = true, .isKinematic = true}, {.density = 0, .restitution = 0});
    const auto rider = listenTo(addBox({0, -10}));
    step(10);
    rider->heard.clear();

    platform->setIsStatic(false);
    step();
    // The contact survives the change of kind and is still reported in the next step.
    EXPECT_EQ(rider->heard.size(), 1u);
    step(29);
    // Thirty steps are half a second, hence half of GRAVITY.
    EXPECT_NEAR(platform->velocity().y, GRAVITY / 2, 1);

    // From here the platform is plainly static, although it was made kinematic as well. If it
    // still followed its velocity, it would slide 50 * 10 / 60 = 8.3 px.
    platform->setIsStatic(true);
    const Point restingPlace = platform->position();
    platform->setVelocity({50, 0});
    step(10);
    EXPECT_EQ(platform->position(), restingPlace);
}

TEST_F(PhysicsBodies, SettingThePositionRestoresTheRotationThatWasLastRead) {
    const Body box = addBox({});
    box->setAngularVelocity(1);
    step(30);
    // The box has turned by 0.5, but nobody has read that, so the move sets it back to 0. Further
    // down, the same 0.5 is read first and survives. Read the rotation before moving a turning
    // body if it has to be kept.
    box->setPosition({5, 5});
    EXPECT_EQ(box->rotation(), 0);

    step(30);
    EXPECT_NEAR(box->rotation(), 0.5, 1e-4);
    box->setPosition({5, 5});
    EXPECT_NEAR(box->rotation(), 0.5, 1e-4);
}

TEST_F(PhysicsBodies, AVelocityWakesASleeperButAnAngularVelocityWaits) {
    physics.setGravity({});
    const Body box = addBox({});
    // With nothing acting on it, the box falls asleep within this second.
    step(60);
    box->setAngularVelocity(2);
    step(30);
    EXPECT_EQ(box->rotation(), 0);
    EXPECT_EQ(box->angularVelocity(), 2);

    // Even a zero velocity wakes the body, and the waiting 2 radians a second then turn it by 1 in
    // half a second.
    box->setVelocity({});
    step(30);
    EXPECT_NEAR(box->rotation(), 1, 1e-4);
}

TEST_F(PhysicsBodies, ComeBackWithTheirMotionAndTheirShapesSettings) {
    physics.setGravity({});
    const Body body = add({}, {rectangleShape({20, 20, 10, 10})});
    body->setVelocity({60, 0});
    body->setAngularVelocity(3);
    step(10);
    body->shapes()[0]->setIsSensor(true);
    physics.removeBody(*body);
    EXPECT_FALSE(body->shapes()[0]->getBoundingBox());
    EXPECT_EQ(errorOf([&] { body->accelerate(1, 0); }), "The body is not in the world");

    physics.addBody(*body);
    EXPECT_NEAR(body->rotation(), 0.5, 1e-4);
    EXPECT_THAT(body->velocity(), IsNear(60, 0, 1e-4));
    EXPECT_EQ(body->angularVelocity(), 3);

    // The static box stands in the body's path. The velocity stays at 60 only if the sensor flag
    // has survived the removal.
    addBox({60, 25}, {.isStatic = true});
    step(60);
    EXPECT_THAT(body->velocity(), IsNear(60, 0, 1e-4));
}

TEST_F(PhysicsBodies, GainAndLoseShapesInTheWorld) {
    physics.setGravity({});
    const Body box = addBox({100, 0}, {}, {.contactGroup = 2, .contactGroupMask = 8});
    std::vector<std::string> notices;
    const auto note = [&](CollectionEvent& event) {
        notices.push_back(std::string(event.type()) + " " + event.collectionName.text());
    };
    const auto added = box->subscribe(CollectionEvent::ITEM_ADDED, note);
    const auto removed = box->subscribe(CollectionEvent::ITEM_REMOVED, note);

    const auto weight = physics.createShape<ICircleShape>();
    weight->setCenter({30, 0});
    weight->setRadius(5);
    weight->setContactGroupMask(16);
    as<IMaterialShape>(weight)->setDensity(10);
    box->addShape(weight);
    EXPECT_EQ(weight->body(), box.get());
    // The body reports the union of its shapes' bits: 2 | 1 = 3 for the groups and 8 | 16 = 24 for
    // the masks.
    EXPECT_EQ(box->contactGroup(), 3u);
    EXPECT_EQ(box->contactGroupMask(), 24u);
    EXPECT_NEAR(box->getBoundingBox().right(), 135, 1e-3);

    // The centre of mass has left the origin, so a push there turns the body.
    box->accelerate(0, 6, Point{});
    step();
    EXPECT_LT(box->angularVelocity(), 0);

    box->removeShape(*weight);
    EXPECT_EQ(weight->body(), nullptr);
    EXPECT_NEAR(box->getBoundingBox().right(), 110, 0.25);
    EXPECT_THAT(notices, testing::ElementsAre("itemAdded shapes", "itemRemoved shapes"));
}

} // namespace
} // namespace kiv
