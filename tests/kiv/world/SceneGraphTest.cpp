/*
 * Checks how a level's scene graph orders, finds, removes, reuses and draws its objects, and how
 * an object manages its behaviours and graphics. Removal has two forms that many tests play
 * against each other: by default it waits for the next step, and with `true` it happens at once.
 * Removed objects go into a pool and come back under a new identity. The probes write each call
 * into the shared journal, so the order of its lines is what most tests compare.
 */
#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/world/Probes.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

namespace kiv::probes {
namespace {

using SceneEvent = SceneGraphObjectEvent;

// Joins the ids in scene order, with `?` for an object that has none.
std::string idsOf(const LevelSceneGraph& scene) {
    std::string ids;
    for (const GameObject& object : scene.objects())
        ids += object.id().value_or("?");
    return ids;
}

TEST(SceneGraph, OrdersObjectsByDepthAndThenByAgeAndFindsThemInThatOrder) {
    TestLevel game({.objects = {{"back", 1, 0b01}, {"middle", 3, 0b11}, {"front", 5, 0b100}}});
    for (const auto& [typeID, id] :
         {std::pair{"front", "a"}, {"middle", "b"}, {"front", "c"}, {"back", "d"}, {"middle", "e"}})
        game.create(typeID, {}, id);
    game.create("back");
    LevelSceneGraph& scene = game.scene();

    // Depth 1 holds `d` and the nameless object, depth 3 `b` and `e`, depth 5 `a` and `c`, each in
    // order of creation.
    EXPECT_EQ(idsOf(scene), "d?beac");
    EXPECT_EQ(scene.getFirstObjectByType("front")->id(), "a");
    // One shared bit is enough: 0b110 meets `middle` (0b11) in 0b10 and `front` in 0b100, and `b`
    // comes first.
    EXPECT_EQ(scene.getFirstObjectByTag(0b110)->id(), "b");
    EXPECT_EQ(scene.getObjectsByTag(0b01).size(), 4U);
    EXPECT_EQ(scene.getObjectsByType("middle").size(), 2U);
    // No id finds nothing, although an object without one is in the scene.
    EXPECT_EQ(scene.getObject(std::nullopt), nullptr);

    scene.getObject("a")->setY(10);
    scene.getObject("d")->setY(20);
    scene.sortSceneObjects(
        [](const auto& first, const auto& second) { return first.y() > second.y() ? 1 : 0; });
    // Sorting stays within each depth: `d` with y = 20 moves behind the nameless object but not
    // past `b`. A result of 0 leaves the order as it was.
    EXPECT_EQ(idsOf(scene), "?dbeca");
}

TEST(SceneGraph, AnnouncesAnObjectWhileItIsWhole) {
    TestLevel game({.objects = {probedType("thing")}});
    const auto thing = game.create("thing");
    const std::array listeners{record(game.scene(), SceneEvent::OBJECT_ADDED),
                               record(*thing, SceneEvent::ADDED_TO_SCENE_GRAPH),
                               record(game.scene(), SceneEvent::OBJECT_REMOVED),
                               record(*thing, SceneEvent::REMOVED_FROM_SCENE_GRAPH)};
    takeJournal();

    // Removing twice before the step counts once. The object still gets its update in that step,
    // and both events come before its deactivation. When it is created again it is activated first
    // and announced afterwards, and the old listener hears this because the same object comes back
    // from the pool.
    game.scene().removeObject(*thing);
    game.scene().removeObject(*thing);
    EXPECT_TRUE(game.scene().objectWillBeRemoved(*thing));
    game.step();
    EXPECT_FALSE(game.scene().objectWillBeRemoved(*thing));
    EXPECT_EQ(errorOf([&] { game.scene().removeObject(*thing); }), "Object not part of scene graph");
    game.create("thing");
    EXPECT_EQ(takeJournal(),
              (Lines{"thing update", "removedFromSceneGraph", "sceneGraphObjectRemoved", "thing deactivate",
                     "thing activate", "sceneGraphObjectAdded", "addedToSceneGraph"}));
}

// The pool gives back the object removed last, so `thing` returns before `older`. References from
// its earlier life must not follow it, nor one taken while it lay in the pool, even though the
// pointer is the same. During deactivation the old reference still holds.
TEST(SceneGraph, ReusesTheLastRemovedObjectUnderAnIdentityThatOldReferencesDoNotFollow) {
    TestLevel game({.objects = {probedType("thing")}});
    const auto older = game.create("thing");
    const auto thing = game.create("thing", {1, 2}, "old");
    const GameObjectRef reference = thing;
    const SceneRef<ObjectProbe> part(thing, thing->getBehaviorByType<ObjectProbe>());
    probeOf(thing).onDeactivate = [&, object = thing.get()] { EXPECT_TRUE(reference.refersTo(object)); };
    ASSERT_EQ(part.lock().get(), &probeOf(thing));

    game.scene().removeObject(*older, true);
    game.scene().removeObject(*thing, true);
    // In its next life the object is no longer what `reference` means, so the check would fail
    // there.
    probeOf(thing).onDeactivate = nullptr;
    const GameObjectRef takenWhilePooled = thing;

    EXPECT_EQ(game.create("thing", {5, 6}, "new"), thing);
    EXPECT_EQ(thing->id(), "new");
    EXPECT_EQ(thing->position(), (Point{5, 6}));
    EXPECT_FALSE(reference || part || takenWhilePooled);
    EXPECT_TRUE(GameObjectRef(thing));

    takeJournal();
    game.scene().garbageCollect();
    // Only `older` is left in the pool, so one object is disposed.
    EXPECT_EQ(takeJournal(), Lines{"thing dispose"});
    EXPECT_NE(game.create("thing"), older);
}

// The first call queues the removal and the second carries it out at once. The queued one must not
// take away the object created again in between.
TEST(SceneGraph, DoesNotHoldAQueuedRemovalAgainstTheObjectsNextLife) {
    TestLevel game({.objects = {{"thing"}}});
    const auto thing = game.create("thing");
    game.scene().removeObject(*thing);
    game.scene().removeObject(*thing, true);
    game.create("thing", {}, "a");
    game.step();
    EXPECT_EQ(idsOf(game.scene()), "a");
}

TEST(SceneGraph, LetsObjectsTakeEachOtherAlong) {
    TestLevel game({.objects = {probedType("thing")}});
    const auto left = game.create("thing");
    const auto right = game.create("thing");
    LevelSceneGraph& scene = game.scene();
    // The other object is held as a bare pointer, since shared ones would make the two own each
    // other. Each removal asks for the other, so `left` is asked for again while it is already
    // going.
    probeOf(left).onDeactivate = [&scene, other = right.get()] { scene.removeObject(*other); };
    probeOf(right).onDeactivate = [&scene, other = left.get()] { scene.removeObject(*other); };

    scene.removeObject(*left);
    game.step();
    EXPECT_EQ(idsOf(scene), "");
}

// The new object at depth 1 goes in before the place the update has reached and waits for the next
// frame, while the one at depth 3 is still ahead and gets its turn. The maker's own removal must
// not make the update skip or repeat an object.
TEST(SceneGraph, KeepsItsPlaceWhileObjectsComeAndGoDuringAnUpdate) {
    TestLevel game({.objects = {probedType("behind", 1), probedType("maker", 2), probedType("ahead", 3)}});
    const auto maker = game.create("maker");
    probeOf(maker).onUpdate = [&] {
        game.create("behind");
        game.create("ahead");
        game.scene().removeObject(*maker, true);
    };
    takeJournal();

    game.step();
    EXPECT_EQ(takeJournal(), (Lines{"maker update", "behind activate", "ahead activate", "maker deactivate",
                                    "ahead update"}));
}

TEST(SceneGraph, DrawsOnlyVisibleObjectsThatOverlapTheView) {
    TestLevel game({.objects = {{"box", 0, 0, {}, {{"box", typeOf<GraphicProbe>()}}}}});
    const auto box = game.create("box");
    const struct {
        Point position;
        bool visible;
        bool drawn;
    } cases[] = {{{-9.5, 0}, true, true},
                 {{-10, 0}, true, false},
                 {{0, 699}, true, true},
                 {{0, 700}, true, false},
                 {{50, 50}, false, false}};
    for (const auto& [position, visible, drawn] : cases) {
        box->setPosition(position);
        box->setVisible(visible);
        takeJournal();
        game.scene().invalidate();
        EXPECT_EQ(takeJournal(), drawn ? Lines{"box draw"} : Lines{}) << position.x << ", " << position.y;
    }
}

// The final `false` keeps the brake inactive until something activates it, while the motor starts
// with the object.
const GameObjectSetup MACHINE{"machine",
                              0,
                              0,
                              {{"motor", typeOf<ObjectProbe>()}, {"brake", typeOf<ObjectProbe>(), {}, false}},
                              {{"body", typeOf<GraphicProbe>()}, {"lid", typeOf<GraphicProbe>()}}};

TEST(GameObject, ComesBackFromItsStateAsItWas) {
    TestLevel game({.objects = {MACHINE}});
    const auto original = game.create("machine", {10, 20});
    original->setRotation(0.5);
    original->setVisible(false);
    original->getGraphicByID("lid")->setX(30);
    original->deactivateBehavior("motor");
    original->activateBehavior("brake", ValueMap{{"number", 4}});
    EXPECT_EQ(original->getState()["behaviors"]["motor"], Value(ValueMap{{"active", false}}));

    const auto copy = game.createFromState("machine", original->getState());
    EXPECT_EQ(copy->getState(), original->getState());
    // The motor comes first but is inactive, so the search by type passes it over and finds the
    // brake.
    EXPECT_EQ(copy->getBehaviorByType<ObjectProbe>()->number, 4);

    original->setColorTransform(ColorTransform{.alphaMultiplier = 0.5});
    copy->restoreState(original->getState());
    EXPECT_EQ(copy->colorTransform(), original->colorTransform());
    // A colour transform arrives through `restoreState`, but an object created from the same state
    // starts without one.
    EXPECT_FALSE(game.createFromState("machine", original->getState())->colorTransform());
}

TEST(GameObject, StopsEveryBehaviourBeforeItStartsThoseThatTheStateOrTheSetupWants) {
    TestLevel game({.objects = {MACHINE}});
    const auto machine = game.create("machine");
    const auto restore = [&](ValueMap entries) {
        takeJournal();
        machine->restoreState(ValueMap{{"behaviors", std::move(entries)}});
        return takeJournal();
    };

    // The state does not mention the motor, so the setup decides and it starts again.
    EXPECT_EQ(restore({{"brake", ValueMap{{"active", true}}}}),
              (Lines{"motor deactivate", "motor activate", "brake activate"}));
    // Entries without `active` leave the choice to the setup as well: the motor starts and the
    // brake stays off.
    EXPECT_EQ(restore({{"motor", ValueMap{{"number", 1}}}, {"brake", ValueMap{{"number", 2}}}}),
              (Lines{"motor deactivate", "brake deactivate", "motor activate"}));

    probeOf(machine).onActivate = [&] { machine->activateBehavior("brake"); };
    // The motor has already started the brake, so its state is restored instead of activating it
    // twice.
    EXPECT_EQ(restore({{"brake", ValueMap{{"active", true}}}}),
              (Lines{"motor deactivate", "motor activate", "brake activate", "brake restore"}));

    game.scene().removeObject(*machine, true);
    EXPECT_EQ(takeJournal(), (Lines{"brake deactivate", "motor deactivate"}));
}

TEST(GameObject, UpdatesAndDrawsItsGraphicsInTheirCurrentOrder) {
    TestLevel game({.objects = {MACHINE}});
    const auto machine = game.create("machine");
    const auto flag = std::make_shared<GraphicProbe>();
    flag->setID("flag");
    flag->setVisible(false);
    machine->addGraphic(flag, 1);
    // The order goes from body, flag, lid to flag, lid, body, and without the lid to flag, body.
    // The hidden flag is updated but not drawn.
    machine->setGraphicDepth(*machine->getGraphicByID("body"), 2);
    machine->removeGraphic(*machine->getGraphicByID("lid"));
    takeJournal();

    game.step();
    EXPECT_EQ(takeJournal(), (Lines{"motor update", "flag update", "body update", "body draw"}));
    EXPECT_EQ(errorOf([&] { machine->setGraphicDepth(*flag, 2); }), "Graphic index out of range: 2");
    EXPECT_EQ(machine->graphicCount(), 2);
}

TEST(GameObject, IsBoundedByAllItsGraphicsOrElseByItsPosition) {
    TestLevel game({.objects = {MACHINE, {"marker"}}});
    const auto machine = game.create("machine", {100, 200});
    machine->setScaleX(2);
    machine->getGraphicByID("lid")->setPosition({20, -5});
    machine->getGraphicByID("lid")->setVisible(false);

    // The body covers x 100 to 120 and y 200 to 210, the lid x 100 + 2 * 20 = 140 to 160 and y 195
    // to 205. Hidden graphics count too, so the union is 60 × 15.
    EXPECT_EQ(machine->getBounds(), (Rectangle{100, 195, 60, 15}));
    EXPECT_EQ(game.create("marker", {7, 8})->getBounds({.tx = 10}), (Rectangle{17, 8, 0, 0}));
}

} // namespace
} // namespace kiv::probes
