/*
 * Checks physics through a whole level: game objects are built from the setups in
 * weightlessLevel(), stepped, and compared with the bodies behind them. The level has no gravity,
 * so motion comes from the states and velocities that a test gives. The fixture owns a fresh
 * TestLevel for each test and finds the physics by behavior type, on an object or on the level. An
 * object that leaves the scene can come back from a pool with the same body and behaviors, and two
 * tests depend on that reuse.
 */
#include "kiv/events/CollectionEvent.h"
#include "kiv/game/effects/Effect.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/game/physics/PhysicsBehaviorConfiguration.h"
#include "kiv/game/physics/PhysicsLevelBehaviorConfiguration.h"
#include "kiv/game/physics/PickUpBehaviorBase.h"
#include "kiv/game/physics/joints/ISpinJoint.h"
#include "kiv/physics/PhysicsScene.h"
#include "kiv/support/TestLevel.h"
#include "support/Errors.h"

namespace kiv {
namespace {

using testing::ElementsAre;

constexpr const char* CHIME = "tolva.assets.sounds.BobbersPickUp";

struct Coin final : PickUpBehaviorBase {
    using PickUpBehaviorBase::PickUpBehaviorBase;

    void applyPickUp(GameObject& collector) override { collectors.push_back(&collector); }

    std::vector<GameObject*> collectors;
};

// It never completes, so the pick-up test still finds it among the scene's effects.
struct Sparkle final : Effect {
    bool completed() const override { return false; }
    Rectangle getBounds(const Matrix&) const override { return {}; }
};

// The two circles lie evenly about the origin, which puts the dumbbell's centre of mass there: it
// can spin without its position moving. The coin is a static 20 px sensor square, so it notices a
// touch without pushing the other body away.
TestLevelSetup weightlessLevel() {
    const Value coin = ValueMap{
        {"pickUpSound", CHIME}, {"pickUpEffect", "sparkle"}, {"pickUpEffectPosition", Point{14, 25}}};
    return {
        .level = {.behaviors = {physicsLevelBehavior({0, 0}, 3)}},
        .objects = {{"dumbbell", 0, 0, {physicsBehavior({circleShape({-5, 0}, 5), circleShape({5, 0}, 5)})}},
                    {"coin",
                     0,
                     0,
                     {physicsBehavior({rectangleShape({-10, -10, 20, 20}, {.isSensor = true})},
                                      {.isStatic = true}),
                      {"coin", typeOf<Coin>(), coin}}}},
        .effects = {{"sparkle", typeOf<Sparkle>()}},
    };
}

class PhysicsObjects : public testing::Test {
protected:
    static Body bodyOf(const std::shared_ptr<GameObject>& object) {
        return object->getBehaviorByType<IPhysicsBehavior>()->body();
    }

    IPhysicsLevelJointBehavior& physics() {
        return *game.level().getBehaviorByType<IPhysicsLevelJointBehavior>();
    }

    TestLevel game{weightlessLevel()};
};

TEST_F(PhysicsObjects, FollowTheirBodiesFromASavedStateAndComeBackAtRestFromThePool) {
    const Value motion = ValueMap{{"velocity", ValueMap{{"x", 30}, {"y", -40}}}, {"angularVelocity", 2}};
    const auto object =
        game.createFromState("dumbbell", ValueMap{{"position", Point{100, -200}},
                                                  {"rotation", 0.5},
                                                  {"behaviors", ValueMap{{"physics", motion}}}});
    const Body body = bodyOf(object);
    EXPECT_EQ(body->owner(), object.get());
    // Sixty steps make one second: 100 + 30 = 130, -200 - 40 = -240, and 0.5 + 2 = 2.5 radians.
    game.step(60);
    EXPECT_THAT(object->position(), IsNear(130, -240, 0.01));
    EXPECT_NEAR(object->rotation(), 2.5, 1e-3);
    EXPECT_EQ(object->getState()["behaviors"]["physics"], motion);

    game.scene().removeObject(*object, true);
    const auto reused = game.create("dumbbell", {-50, 70});
    // The pooled body is the one that was moving before, so velocity left over from its first life
    // would show here as drift or rotation.
    game.step(10);
    EXPECT_EQ(bodyOf(reused), body);
    EXPECT_THAT(reused->position(), IsNear(-50, 70, 1e-4));
    EXPECT_EQ(reused->rotation(), 0);

    // The local pointer keeps the body alive, so its cleared owner can still be read after the
    // unloading.
    game.unload();
    EXPECT_EQ(body->owner(), nullptr);
}

TEST_F(PhysicsObjects, NeedTheLevelsPhysics) {
    game.level().deactivateBehavior("physics");
    EXPECT_EQ(errorOf([&] { game.create("dumbbell"); }), "Physics level behavior not set");
}

TEST_F(PhysicsObjects, TheLevelAnnouncesBodiesAndJoints) {
    std::vector<std::string> notices;
    const auto note = [&](CollectionEvent& event) {
        notices.push_back(std::string(event.type()) + " " + event.collectionName.text());
    };
    // Created before the subscriptions, so its own body adds no notice to the list.
    const auto object = game.create("dumbbell");
    const auto added = game.level().subscribe(CollectionEvent::ITEM_ADDED, note);
    const auto removed = game.level().subscribe(CollectionEvent::ITEM_REMOVED, note);

    const Body axle = physics().createBody();
    physics().addBody(*axle);
    const auto joint = physics().createJoint<ISpinJoint>();
    joint->setBody1(axle);
    joint->setBody2(bodyOf(object));
    physics().addJoint(*joint);
    physics().removeJoint(*joint);
    physics().addJoint(*joint);
    // Taking out the axle also ends the joint that rests on it, but only the body is announced.
    // The removeJoint() that follows stays silent, so six calls give five notices.
    physics().removeBody(*axle);
    physics().removeJoint(*joint);
    EXPECT_THAT(notices,
                ElementsAre("itemAdded physicsBodies", "itemAdded physicsJoints", "itemRemoved physicsJoints",
                            "itemAdded physicsJoints", "itemRemoved physicsBodies"));
}

TEST_F(PhysicsObjects, APickUpIsCollectedOnceInEachLifeAndOnlyByAGameObject) {
    const auto coin = game.create("coin", {100, 200}, "coin");
    const auto& collectors = coin->getBehaviorByType<Coin>()->collectors;
    // A body without a game object behind it: its overlap with the coin must not count as a
    // pick-up.
    const Body stray = PhysicsScene().make({circleShape({100, 200}, 5, {.isSensor = true})});
    physics().addBody(*stray);
    game.step(2);
    EXPECT_TRUE(collectors.empty());

    const auto collector = game.create("dumbbell", {100, 200});
    game.step();
    EXPECT_THAT(collectors, ElementsAre(collector.get()));
    EXPECT_EQ(game.scene().getObject("coin"), nullptr);
    EXPECT_EQ(game.timesPlayed(CHIME), 1);
    std::vector<Point> sparkles;
    for (const Effect& effect : game.scene().effects())
        sparkles.push_back(effect.position());
    // The effect's offset is added to the coin's position: 100 + 14 and 200 + 25.
    EXPECT_THAT(sparkles, ElementsAre(Point{114, 225}));

    // The pool hands out the same Coin, so the reference taken above gains a second entry. The
    // collector has not moved and already overlaps the new coin.
    game.create("coin", {100, 200});
    game.step(2);
    EXPECT_EQ(collectors.size(), 2u);
}

} // namespace
} // namespace kiv
