/*
 * Tests the joints by what they do to the bodies they connect: lengths kept, limits reached,
 * motors followed and loads passed on. A joint comes from join() outside the world, gets its
 * settings, and takes effect with addJoint(). Some settings can be changed while a joint is
 * running and others are fixed when it is added, so the place of a call relative to addJoint()
 * matters. A gear rests on two other joints and goes when one of them goes.
 */
#include "kiv/game/physics/joints/IDistanceJoint.h"
#include "kiv/game/physics/joints/IGearJoint.h"
#include "kiv/game/physics/joints/IPrismJoint.h"
#include "kiv/game/physics/joints/IPulleyJoint.h"
#include "kiv/game/physics/joints/ISpinJoint.h"
#include "kiv/physics/PhysicsScene.h"
#include "support/Errors.h"

namespace kiv {
namespace {

using PhysicsJoints = PhysicsTest;

/// Two wheels on axles, geared so that the first turns twice as fast as the second, and the other way.
struct Gearbox : PhysicsScene {
    Gearbox() {
        // The axles must be in the world before the gear, because addJoint() refuses a gear whose
        // joints are not.
        physics.addJoint(*firstAxle);
        physics.addJoint(*secondAxle);
        gear->setJoint1(firstAxle);
        gear->setJoint2(secondAxle);
        gear->setRatio(2);
        physics.addJoint(*gear);
    }

    // The members are built in the order of declaration, so the wheels exist before the joints
    // that take them.
    Body first = addBox({0, 0});
    Body second = addBox({100, 0});
    std::shared_ptr<ISpinJoint> firstAxle = join<ISpinJoint>(addAxle({0, 0}), first);
    std::shared_ptr<ISpinJoint> secondAxle = join<ISpinJoint>(addAxle({100, 0}), second);
    std::shared_ptr<IGearJoint> gear = join<IGearJoint>(first, second);
};

TEST_F(PhysicsJoints, ARodKeepsTheLengthThatItHadWhenAnAnchorWasSet) {
    // One weight pulls on its rod and the other leans on it.
    for (const Point axle : {Point{75, -150}, Point{10, 150}}) {
        const Body weight = addBox({}, {.fixedRotation = true}, {.density = 50});
        const auto rod = join<IDistanceJoint>(weight, addAxle(axle));
        // The rod's length is taken at this moment: from (0, -10) to the first axle at (75, -150)
        // it is about 158.8 px.
        rod->setAnchor1({0, -10});
        physics.addJoint(*rod);
        // The anchor can be added without being turned because the weight has a fixed rotation.
        const auto length = [&] { return (weight->position() + rod->anchor1() - axle).length(); };
        const double restLength = length();
        for (int frame = 0; frame < 120; ++frame) {
            step();
            ASSERT_NEAR(length(), restLength, 0.1);
        }
        // The weight must really have swung. Otherwise a body that never moved would pass the
        // length check too.
        EXPECT_GT(weight->position().length(), 5);

        physics.removeJoint(*rod);
        step(60);
        EXPECT_GT(length(), restLength + 50);
    }
}

TEST_F(PhysicsJoints, APulleyLiftsTheLighterSideByItsRatio) {
    const Body heavy = addBox({0, 0}, {}, {.density = 4});
    const Body light = addBox({200, 0});
    const auto pulley = join<IPulleyJoint>(heavy, light);
    pulley->setGroundAnchor1({0, -300});
    pulley->setGroundAnchor2({200, -300});
    pulley->setAnchor2({0, -10});
    pulley->setLength1(300);
    pulley->setLength2(290);
    pulley->setRatio(2);
    physics.addJoint(*pulley);
    // A ratio set after addJoint() changes nothing for the running pulley. The light side still
    // rises by half of what the heavy side falls, not by a fifth.
    pulley->setRatio(5);

    step(30);
    EXPECT_GT(heavy->position().y, 30);
    EXPECT_THAT(light->position(), IsNear(200, -heavy->position().y / 2, 0.1));
    // The cord holds the heavy box at its centre, so it does not turn.
    EXPECT_NEAR(heavy->rotation(), 0, 1e-4);
}

TEST_F(PhysicsJoints, AnAxleHoldsAnArmAtItsLimitAndAMotorTurnsIt) {
    const Body arm = add({}, {rectangleShape({0, -5, 100, 10})});
    arm->setRotation(0.3);
    const auto axle = join<ISpinJoint>(addAxle({}), arm);
    axle->setLowerAngle(-0.5);
    axle->setUpperAngle(0.5);
    axle->setLimitEnabled(true);
    physics.addJoint(*axle);
    step(120);
    // The limits count from the rotation that the arm had when it was joined: 0.3 + 0.5 = 0.8.
    EXPECT_NEAR(arm->rotation(), 0.8, 0.04);
    EXPECT_THAT(arm->position(), IsNear(0, 0, 0.1));

    physics.removeJoint(*axle);
    // At 2 radians a second the arm would reach a limit within the second that follows, so the
    // limits have to go before the motor can be measured.
    axle->setLimitEnabled(false);
    axle->setMotorEnabled(true);
    axle->setMotorSpeed(-2);
    axle->setMotorMaxTorque(1e5);
    physics.addJoint(*axle);
    step(60);
    EXPECT_NEAR(arm->angularVelocity(), -2, 0.05);
}

TEST_F(PhysicsJoints, ASlideCarriesALoadAlongItsAxisUpToItsLimits) {
    const Body load = addBox({});
    const auto slide = join<IPrismJoint>(addAxle({}), load);
    // Only the direction counts. The axis has length 5 and works as (0.6, -0.8).
    slide->setAxis({3, -4});
    slide->setLowerTranslation(-10);
    slide->setUpperTranslation(50);
    slide->setLimitEnabled(true);
    slide->setMotorEnabled(true);
    slide->setMotorSpeed(30);
    slide->setMotorMaxForce(1000);
    EXPECT_EQ(slide->translation(), 0);
    physics.addJoint(*slide);

    step(60);
    EXPECT_NEAR(slide->translation(), 30, 0.1);
    step(60);
    // The motor alone would have reached 60, but the limit holds the load at 50, which is (50 *
    // 0.6, 50 * -0.8) = (30, -40).
    EXPECT_THAT(load->position(), IsNear(30, -40, 0.1));
    // A running slide takes the new speed at once. It would move back by 120 px in a second and
    // stops at the lower limit instead.
    slide->setMotorSpeed(-120);
    step(60);
    EXPECT_NEAR(slide->translation(), -10, 0.1);
}

TEST(PhysicsGears, PassOnTheirLoadByTheRatio) {
    Gearbox box;
    for (int frame = 0; frame < 60; ++frame) {
        // Repeated for each frame because a spin acts for one step only.
        box.first->spin(2);
        box.step();
    }
    EXPECT_GT(box.first->rotation(), 1);
    EXPECT_NEAR(box.second->rotation(), -box.first->rotation() / 2, 0.01);

    // Unlike the pulley, a gear accepts a new ratio while it is in the world.
    box.gear->setRatio(4);
    box.step();
    EXPECT_NEAR(box.second->angularVelocity(), -box.first->angularVelocity() / 4, 0.01);
}

TEST(PhysicsGears, EndWithWhateverTheyRestOn) {
    // The gear loses its second joint directly, through the axle's fixed body, or through the
    // wheel.
    void (*const endings[])(Gearbox&) = {
        [](Gearbox& box) { box.physics.removeJoint(*box.secondAxle); },
        [](Gearbox& box) { box.physics.removeBody(*box.secondAxle->body1()); },
        [](Gearbox& box) { box.physics.removeBody(*box.second); },
    };
    for (const auto end : endings) {
        Gearbox box;
        end(box);
        box.first->setAngularVelocity(2);
        box.step(10);
        // With the gear gone, the first wheel keeps its speed. A gear still at work would make it
        // drag the second one along.
        EXPECT_NEAR(box.first->angularVelocity(), 2, 1e-4);

        // Removing joints that have already gone raises no error. The gear cannot return, because
        // its second axle is out of the world.
        box.physics.removeJoint(*box.secondAxle);
        box.physics.removeJoint(*box.gear);
        EXPECT_EQ(errorOf([&] { box.physics.addJoint(*box.gear); }),
                  "A gear needs two spin or prism joints that are in the world");
    }
}

TEST_F(PhysicsJoints, JoinedBodiesCollideOnlyOnRequest) {
    const Body ground = addGround();
    for (const bool collide : {false, true}) {
        const Body box = addBox({0, -30});
        const auto slide = join<IPrismJoint>(ground, box);
        slide->setAxis({0, 1});
        slide->setConnectedBodiesCollide(collide);
        physics.addJoint(*slide);
        step(60);
        // Passing through the ground, the box ends below y = 0. When it collides, it comes to rest
        // near -10.
        EXPECT_EQ(box->position().y < 0, collide);
    }
}

TEST_F(PhysicsJoints, NeedTwoBodiesThatAreInTheWorld) {
    const Body box = addBox({});
    const Body departed = addBox({100, 0});
    const auto stale = join<ISpinJoint>(box, departed);
    physics.removeBody(*departed);
    // The pairs fail for different reasons: a body that has left, a missing one, and one body used
    // twice.
    for (const auto& joint : {stale, join<ISpinJoint>(box, nullptr), join<ISpinJoint>(box, box)})
        EXPECT_EQ(errorOf([&] { physics.addJoint(*joint); }),
                  "A joint needs two bodies that are in the world");
}

} // namespace
} // namespace kiv
