/*
 * Describes what contact listeners hear, in what order, and what they may do while they are being
 * called. Probes from listenTo() record the contacts of one body, and a test can hang its own
 * action on a probe to change the world in the middle of a step. A contact is told from the side
 * of the body that was listened to, so the two sides receive mirrored copies. Listeners are called
 * from within step(), and the newest come first.
 */
#include "kiv/physics/PhysicsScene.h"
#include "support/Errors.h"

namespace kiv {
namespace {

using PhysicsContacts = PhysicsTest;

TEST_F(PhysicsContacts, ReachEachSideOnceAStepAsItsOwn) {
    const Body ground = addGround();
    const Body box = addBox({40, -10});
    const auto below = listenTo(ground);
    const auto above = listenTo(box);
    // listenTo() has already registered this listener. Adding it again must not double the
    // reports, and the single removal below must be enough to end them.
    physics.addContactListener(*box, above->listener());
    step(3);

    ASSERT_EQ(above->heard.size(), 3u);
    ASSERT_EQ(below->heard.size(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        const Contact& contact = above->heard[index];
        const Contact& mirrored = below->heard[index];
        EXPECT_EQ(contact.shape.body(), box.get());
        EXPECT_EQ(contact.otherShape.body(), ground.get());
        EXPECT_EQ(mirrored.shape.body(), ground.get());
        EXPECT_EQ(contact.isNew, index == 0);
        EXPECT_EQ(mirrored.isNew, index == 0);
        EXPECT_THAT(contact.point, IsNear(40, 0, 0.25));
        EXPECT_EQ(mirrored.point, contact.point);
        EXPECT_NEAR(std::abs(contact.normal.y), 1, 1e-4);
        EXPECT_EQ(mirrored.normal, -contact.normal);
    }

    physics.removeContactListener(*box, above->listener());
    step();
    EXPECT_EQ(above->heard.size(), 3u);
    // Moved far from the ground, the box gives no further report: the fourth one came from the
    // step before.
    box->setPosition({0, -500});
    step();
    EXPECT_EQ(below->heard.size(), 4u);
}

TEST_F(PhysicsContacts, ALandingTellsTheSpeedOfTheImpact) {
    physics.setGravity({});
    addGround();
    // At 600 px/s the table moves 10 px in a step. Starting heights 0.7 px apart make it land at
    // many different moments within a step, and the reported speed must not depend on that.
    for (double height = 50; height < 60; height += 0.7) {
        // The feet end at y = 0 and y = -1 in the table's own coordinates, so one of them lands
        // before the other.
        const Body table = add({0, -height}, {rectangleShape({-20, -10, 10, 10}, {.restitution = 0}),
                                              rectangleShape({10, -10, 10, 9}, {.restitution = 0})});
        const auto probe = listenTo(table);
        table->setVelocity({0, 600});
        while (probe->heard.empty())
            step();
        EXPECT_THAT(probe->heard.back().shape.velocity, IsNear(0, 600, 0.01)) << "from " << height;
        EXPECT_EQ(probe->heard.back().otherShape.velocity, Point{});

        step(2);
        // Later reports of the same landing carry the current velocity, not that of the impact.
        EXPECT_LT(probe->heard.back().shape.velocity.y, 300);
        physics.removeBody(*table);
    }
}

TEST_F(PhysicsContacts, ASensorGivesNoPlaceAndKeepsTheFirstVelocities) {
    add({}, {rectangleShape({-50, 0, 100, 500}, {.isSensor = true})}, {.isStatic = true});
    const auto probe = listenTo(addBox({5, -30}));
    step(40);
    ASSERT_GT(probe->heard.size(), 10u);
    EXPECT_EQ(probe->heard.back().point, Point{});
    EXPECT_EQ(probe->heard.back().normal, Point{});
    EXPECT_GT(probe->heard.front().shape.velocity.y, 100);
    // The box speeds up from about 150 to 380 px/s while it falls through the sensor, yet the last
    // report repeats the velocities of the first.
    EXPECT_EQ(probe->heard.back().shape.velocity, probe->heard.front().shape.velocity);
}

TEST_F(PhysicsContacts, TwoCirclesTouchBetweenTheirCentres) {
    // The centres lie at y = 10 and y = -8, and the radii add up to 18, so the circles meet at y =
    // 0.
    add({100, 0}, {circleShape({10, 10}, 10)}, {.isStatic = true});
    const auto probe = listenTo(add({110, -23}, {circleShape({0, 15}, 8)}));
    step(2);
    EXPECT_THAT(probe->heard.at(0).point, IsNear(110, 0, 0.25));
    EXPECT_NEAR(std::abs(probe->heard.at(0).normal.y), 1, 1e-4);
}

TEST_F(PhysicsContacts, OneThatBeganUnheardCanOnlyBeAskedFor) {
    const Body ground = addGround();
    const Body box = addBox({0, -10});
    const Body distant = addBox({500, -500});
    step();
    // The contact began in the step before, so this listener never hears of it, although it goes
    // on.
    const auto probe = listenTo(box);
    step();
    EXPECT_TRUE(probe->heard.empty());

    const auto contactOf = [&](const Body& first, const Body& second) {
        return physics.getShapesContact(*first->shapes()[0], *second->shapes()[0]);
    };
    // The order of the arguments decides whose side the answer is told from.
    EXPECT_EQ(contactOf(box, ground).value().shape.body(), box.get());
    EXPECT_EQ(contactOf(ground, box).value().shape.body(), ground.get());
    EXPECT_EQ(contactOf(ground, box).value().normal, -contactOf(box, ground).value().normal);
    EXPECT_FALSE(contactOf(box, distant));
}

TEST_F(PhysicsContacts, NewestContactsAndListenersComeFirst) {
    const Body ground = addGround();
    std::string calls;
    const auto older = listenTo(ground);
    const auto newer = listenTo(ground);
    const auto latecomer = std::make_shared<ContactProbe>();
    older->then = [&] { calls += "older "; };
    newer->then = [&] { calls += "newer "; };
    latecomer->then = [&] { calls += "latecomer "; };
    addBox({0, -10});
    step();
    EXPECT_EQ(std::exchange(calls, {}), "newer older ");

    const Body second = addBox({100, -10});
    // The second box makes the newest contact, which is handled first. Swapping the listeners
    // during that call leaves the running round alone: older still gets its turn. The latecomer
    // starts with the next contact, which gives newer, older, latecomer, older.
    newer->then = [&] {
        calls += "newer ";
        physics.removeContactListener(*ground, newer->listener());
        physics.addContactListener(*ground, latecomer->listener());
    };
    step();
    EXPECT_EQ(calls, "newer older latecomer older ");
    EXPECT_EQ(older->heard.at(1).otherShape.body(), second.get());
}

TEST_F(PhysicsContacts, AListenerMayEndTheContactThatItIsReading) {
    // Each of these ends the contact in its own way: the body goes, its shape goes, it turns
    // static on static ground, or the whole world stops.
    void (*const endings[])(PhysicsScene&, IPhysicsBody&) = {
        [](PhysicsScene& scene, IPhysicsBody& box) { scene.physics.removeBody(box); },
        [](PhysicsScene&, IPhysicsBody& box) { box.removeShape(*box.shapes()[0]); },
        [](PhysicsScene&, IPhysicsBody& box) { box.setIsStatic(true); },
        [](PhysicsScene& scene, IPhysicsBody&) { scene.physics.deactivate(); },
    };
    for (const auto end : endings) {
        PhysicsScene scene;
        const Body ground = scene.addGround();
        scene.addBox({0, -10});
        scene.addBox({100, -10});
        const auto tooLate = scene.listenTo(ground);
        // Registered last and therefore called first, so the contact is over before tooLate would
        // have its turn.
        const auto ender = scene.listenTo(ground);
        ender->then = [&] {
            const ContactShape& other = ender->heard.back().otherShape;
            end(scene, *other.body());
            // The shape must remain readable through the contact even when it has just left its
            // body or the world.
            EXPECT_EQ(other.shape->contactGroup(), 0xFFFu);
        };
        scene.step();
        // The other box's contact is still delivered, unless the world itself was shut down.
        EXPECT_EQ(ender->heard.size(), scene.physics.active() ? 2u : 1u);
        EXPECT_TRUE(tooLate->heard.empty());
    }
}

TEST_F(PhysicsContacts, ListenersOutlastTheBodysStayButNotTheirReceiver) {
    addGround();
    const Body box = addBox({0, -10});
    const auto kept = listenTo(box);
    // The returned probe dies at the end of this statement, since registering a listener does not
    // keep its receiver alive. Its callback must therefore stay silent.
    listenTo(box)->then = [] { ADD_FAILURE() << "called after its end"; };
    step();
    physics.removeBody(*box);
    step();
    physics.addBody(*box);
    step();
    // One report comes from before the removal and one from after the return. The listener stayed
    // registered meanwhile, and the contact counts as new again.
    ASSERT_EQ(kept->heard.size(), 2u);
    EXPECT_TRUE(kept->heard[1].isNew);

    // The error of the nested step passes through the listener and out of the outer step().
    kept->then = [&] { step(); };
    EXPECT_EQ(errorOf([&] { step(); }), "A contact listener cannot step the physics world");
}

} // namespace
} // namespace kiv
