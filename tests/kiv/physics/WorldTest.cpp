/*
 * Runs small physics scenes step by step and checks replay, memory use, gravity, fast bodies,
 * queries, deactivation and error texts. The tests build bodies with the helpers `addGround`,
 * `addBox`, `add` and `join`, step the world, then read positions, velocities or caught messages.
 * `Demolition` packs such a scene into one object, so that two of them can run side by side and be
 * compared frame by frame.
 */
#include "kiv/game/physics/joints/IDistanceJoint.h"
#include "kiv/game/physics/joints/ISpinJoint.h"
#include "kiv/game/physics/shapes/ICircleShape.h"
#include "kiv/physics/PhysicsScene.h"
#include "support/Allocations.h"
#include "support/Errors.h"

namespace kiv {
namespace {

using PhysicsWorlds = PhysicsTest;

/// A chain swings into a stack, on a ground that nudges whatever lands on it by the order of arrival.
class Demolition : public PhysicsScene, public Object {
public:
    Demolition() {
        physics.addContactListener(*addGround(), {this, &Demolition::onContact});
        // Box centres climb from y = -10 to -150 and drift right by 0.5 a floor, so the stack
        // leans by 3.5 at the top.
        for (int floor = 0; floor < 8; ++floor)
            _bodies.push_back(addBox({floor * 0.5, -10.0 - floor * 20}));

        // The links start level to the left of the axle, at x = -70, -110, -150 and -190, so
        // gravity swings them down towards the stack near x = 0.
        Body previous = addAxle({-30, -200});
        for (int link = 1; link <= 4; ++link) {
            _bodies.push_back(add({-30.0 - link * 40, -200}, {circleShape({}, 12, {.density = 3})}));
            const auto rod = join<IDistanceJoint>(previous, _bodies.back());
            rod->setAnchor1({});
            physics.addJoint(*rod);
            previous = _bodies.back();
        }
    }

    // Gives x, y and rotation for each body in the order of adding: 8 boxes and 4 links make 36
    // numbers. Comparing two such lists with `==` leaves no tolerance.
    std::vector<double> poses() const {
        std::vector<double> numbers;
        for (const Body& body : _bodies)
            numbers.insert(numbers.end(), {body->position().x, body->position().y, body->rotation()});
        return numbers;
    }

    int landings = 0;

private:
    // The push equals the running count, 1 for the first landing and 2 for the second, so two
    // worlds that report the same contacts in another order drift apart. Contacts that merely last
    // are passed over by `isNew`.
    void onContact(const Contact& contact) {
        if (contact.isNew)
            contact.otherShape.body()->accelerate(++landings, 0);
    }

    std::vector<Body> _bodies;
};

TEST(PhysicsReplay, StackedAndJointedBodiesRepeatTheirFallExactly) {
    // Both exist at once, so that no address is the same.
    Demolition first;
    Demolition second;
    for (int frame = 0; frame < 600; ++frame) {
        first.step();
        second.step();
        ASSERT_EQ(first.poses(), second.poses()) << "frame " << frame;
    }
    // Without enough landings the order of contacts would hardly matter and equal poses would
    // prove little.
    EXPECT_GT(first.landings, 5);
}

TEST_F(PhysicsWorlds, AllocateNothingOnceWarm) {
    struct Counter : Object {
        void count() { ++contacts; }
        int contacts = 0;
    } counter;
    const Body ground = addGround();
    const Body ball = add({0, -30}, {circleShape({}, 10, {.restitution = 1})});
    // Adding and removing the listener belongs to the measured work. The first call lets buffers
    // grow, so the second shows the lasting cost.
    const auto bounce = [&] {
        physics.addContactListener(*ball, {&counter, &Counter::count});
        step(120);
        physics.removeContactListener(*ball, {&counter, &Counter::count});
    };
    bounce();
    // Forgets the warm-up, so the final check proves that the measured run had contacts too.
    counter.contacts = 0;
    EXPECT_EQ(allocationsOf(bounce), 0u);
    EXPECT_GT(counter.contacts, 1);
}

TEST_F(PhysicsWorlds, FindManyNewPairsInAStepWithoutAllocating) {
    // They touch nothing, so that the step makes no contact, which would take memory of its own.
    std::vector<Body> boxes;
    for (int number = 0; number < 24; ++number)
        boxes.push_back(addBox({number * 100.0, 0}, {}, {.contactGroup = 1, .contactGroupMask = 0}));
    // The boxes are stepped while 100 apart, so that moving them to one spot makes each pair new:
    // 24 * 23 / 2 = 276.
    step();
    for (const Body& box : boxes)
        box->setPosition({0, 0});
    EXPECT_EQ(allocationsOf([&] { step(); }), 0u) << "276 pairs";
}

TEST_F(PhysicsWorlds, NewGravityActsFromTheNextStep) {
    const Body box = addBox({});
    step(30);
    physics.setGravity({60, -GRAVITY});
    step(60);
    EXPECT_EQ(physics.gravity(), (Point{60, -GRAVITY}));
    // A step is 1/60 s. Thirty steps give +GRAVITY / 2 downwards and sixty more take GRAVITY away,
    // which leaves -GRAVITY / 2; sideways, 60 for one second gives 60.
    EXPECT_THAT(box->velocity(), IsNear(60, -GRAVITY / 2, 0.01));
}

TEST_F(PhysicsWorlds, AFastBodyDoesNotPassThroughAThinPlatform) {
    add({0, -27000}, {rectangleShape({-50, 0, 100, 2}, {.restitution = 0})}, {.isStatic = true});
    const Body pebble = add({0, -27107}, {circleShape({}, 2, {.restitution = 0})});
    // At 1100 the pebble covers about 18 units a step, far more than the platform's 2 plus its own
    // diameter of 4, so checking just the end of each step could miss the hit. It must rest at
    // -27000 - 2 = -27002.
    pebble->setVelocity({0, 1100});
    step(30);
    EXPECT_NEAR(pebble->position().y, -27002, 0.25);
}

TEST_F(PhysicsWorlds, QueriesGoOnWhileTheCallbackAgrees) {
    const Body box = addBox({0, 0});
    add({0, 0}, {circleShape({}, 10)});
    const auto countAt = [&](Point point, bool goOn) {
        int count = 0;
        physics.getShapesAtPoint([&](IPhysicsShape&) { return ++count, goOn; }, point);
        return count;
    };
    EXPECT_EQ(countAt({1, 1}, true), 2);
    EXPECT_EQ(countAt({1, 1}, false), 1);
    // The corner point (9, 9) lies inside the box but about 12.7 from the centre, outside the
    // circle of radius 10.
    EXPECT_EQ(countAt({9, 9}, true), 1);

    const auto countOn = [&](Point start, Point end, bool goOn) {
        int count = 0;
        const auto check = [&](IPhysicsShape&, Point point, Point normal) {
            EXPECT_THAT(point, IsNear(-10, 0, 1e-3));
            EXPECT_THAT(normal, IsNear(-1, 0, 1e-3));
            return ++count, goOn;
        };
        physics.getShapesOnLine(check, start, end);
        return count;
    };
    // Box and circle both reach x = -10 on this line, so one expected point and normal serve for
    // both. A line that ends at -20 falls short, and one without length hits nothing even inside
    // the shapes.
    EXPECT_EQ(countOn({-50, 0}, {50, 0}, true), 2);
    EXPECT_EQ(countOn({-50, 0}, {50, 0}, false), 1);
    EXPECT_EQ(countOn({-50, 0}, {-20, 0}, true), 0);
    EXPECT_EQ(countOn({0, 0}, {0, 0}, true), 0);

    // `removeBody` throws before `true` is returned, and the error passes out through the query.
    // The box stays in the world, so it can still be removed afterwards.
    const auto removeBox = [&](IPhysicsShape&) { return physics.removeBody(*box), true; };
    EXPECT_EQ(errorOf([&] { physics.getShapesAtPoint(removeBox, {}); }),
              "The physics world cannot be changed during a step or a query");
    physics.removeBody(*box);
    EXPECT_EQ(countAt({1, 1}, true), 1);
}

TEST_F(PhysicsWorlds, LetGoOfEverythingWhenDeactivated) {
    const Body ground = addGround();
    const Body box = addBox({0, -10});
    const auto joint = join<ISpinJoint>(addAxle({0, -10}), box);
    physics.addJoint(*joint);
    const auto probe = listenTo(box);
    step();

    physics.deactivate();
    // Removing things from an inactive world is accepted quietly, whereas adding a body throws.
    physics.removeJoint(*joint);
    physics.removeBody(*box);
    physics.removeContactListener(*ground, probe->listener());
    EXPECT_THAT(box->position(), IsNear(0, -10, 0.25));
    EXPECT_EQ(errorOf([&] { physics.addBody(*box); }), "Physics level behavior not active");

    physics.activate();
    // Activation brings no bodies back: both are added again by hand, and a further add of the box
    // is refused as a duplicate.
    physics.addBody(*ground);
    physics.addBody(*box);
    step();
    // `heard` is not emptied in between, so the single entry covers the steps before and after the
    // deactivation.
    EXPECT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(errorOf([&] { physics.addBody(*box); }), "The body is already in a world");
}

TEST_F(PhysicsWorlds, NameTheTypesThatTheyCannotMake) {
    EXPECT_EQ(errorOf([&] { physics.createShape(typeOf<ISpinJoint>()); }),
              "Unknown shape type: kiv.ISpinJoint");
    EXPECT_EQ(errorOf([&] { physics.createJoint(typeOf<ICircleShape>()); }),
              "Unknown joint type: kiv.ICircleShape");
}

} // namespace
} // namespace kiv
