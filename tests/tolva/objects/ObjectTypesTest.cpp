/*
 * Runs the list of registered object types through the rules that hold for them in common:
 * distinct ids, behaviours known to the level compiler, a full trip through the pool, and pictures
 * that cover their solid shapes. The loops read the list itself, so a new type is tested as soon
 * as it is registered. One shared placement supplies the state that some behaviours need to start.
 * The last tests leave the list and measure how particular platforms and walls carry the player.
 */
#include "compiler/States.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "tolva/data/GameObjectTags.h"
#include "tolva/data/GameObjects.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/support/Playground.h"

#include <gtest/gtest.h>

#include <set>

namespace tolva {
namespace {

constexpr Point PLACE{300, 300};

std::vector<std::shared_ptr<kiv::GameObjectSetup>> allTypes() {
    return GameObjects::objects().as<std::vector<std::shared_ptr<kiv::GameObjectSetup>>>();
}

/// A placement with what any behaviour cannot start without. A behaviour ignores keys that it does not know.
Value placement() {
    // One way point is enough for a platform that stays in place, but its time must be above 0 or
    // the movement refuses the loop.
    const ValueArray wayPoints{ValueMap{{"time", 1}, {"x", 0}, {"y", 0}}};
    const Value state = kiv::stateAt(PLACE);
    state.set("behaviors", ValueMap{{"movement", ValueMap{{"wayPoints", wayPoints}}},
                                    {"bee", ValueMap{{"hivePosition", PLACE}}},
                                    {"graphic", ValueMap{{"graphic", graphicID("SnowDrift")}}}});
    return state;
}

TEST(ObjectTypes, AreSixtyEightWithAnIDEach) {
    std::set<std::string> ids;
    // Inserting an id a second time gives false, so a duplicate is reported by name and not only
    // through the count below.
    for (const auto& type : allTypes())
        EXPECT_TRUE(ids.insert(type->id).second) << type->id;
    // This number has to change together with the list whenever a type is added or removed.
    EXPECT_EQ(ids.size(), 68u);
}

TEST(ObjectTypes, TheLevelCompilerKnowsTheBehavioursOfEach) {
    for (const auto& type : allTypes()) {
        std::vector<std::string> game;
        for (const kiv::BehaviorSetup& behavior : type->behaviors)
            game.push_back(behavior.id);
        std::vector<std::string> compiler;
        for (const std::string_view id : levels::behaviorIDsOf(type->id))
            compiler.emplace_back(id);
        // The vectors are compared element by element, so the compiler must list the behaviours in
        // the same order as the type, not just the same ones.
        EXPECT_EQ(compiler, game) << type->id;
    }
}

TEST(ObjectTypes, EachIsDrawnStoredAndTakenFromThePoolAgain) {
    Playground game({.draw = true});
    for (const auto& type : allTypes()) {
        SCOPED_TRACE(type->id);
        const auto object = game.createFromState(type->id, placement(), "subject");
        game.fastForward(5);
        EXPECT_FALSE(object->getBounds().isEmpty());

        const Point position = object->position();
        // Storing takes the object out of the scene and gives it to the pool. The time that passes
        // before it returns must not change the position it comes back to.
        const Value state = game.store(*object);
        game.fastForward(2);
        // Getting the same object back is what makes the rest a test of reuse; a fresh one would
        // have nothing to reset.
        ASSERT_EQ(game.createFromState(type->id, state, "subject"), object);
        EXPECT_LT((object->position() - position).length(), 0.001);
        game.fastForward(5);
        EXPECT_FALSE(object->getBounds().isEmpty());

        // One playground serves the whole list, so the subject and whatever it spawned are removed
        // before the next type is created under the same id.
        for (kiv::GameObject& leftOver : game.scene().objects())
            game.scene().removeObject(leftOver);
        game.step();
    }
}

TEST(ObjectTypes, EveryPlatformsPictureCoversWhatCanBeTouched) {
    Playground game;
    for (const auto& type : allTypes()) {
        // The cliff's fence is invisible, and the moon is drawn only across the view.
        if (!(type->tagsMask & GameObjectTags::PLATFORM) || type->id == "startPlatform" || type->id == "moon")
            continue;
        const auto platform = game.createFromState(type->id, placement());
        if (platform->getBehaviorByType<kiv::IPhysicsBehavior>()) {
            // The negative inflation shrinks the solid box slightly, so that a picture which falls
            // short by a hair at its edge still passes.
            const Rectangle solid = bodyOf(*platform).getBoundingBox().inflated(-1, -1);
            const Rectangle picture = platform->getBounds();
            // Two opposite corners are enough, since a rectangle that contains both contains all
            // that lies between them.
            EXPECT_TRUE(picture.contains(solid.topLeft()) && picture.contains(solid.topLeft() + solid.size()))
                << type->id;
        }
        // The next type is created at the same place, so this one has to leave first.
        game.store(*platform);
    }
}

TEST(FixedPlatforms, GiveThePlayerAsMuchGripAsTheirSurfaceHas) {
    const struct {
        const char* type;
        // In pixels per second squared. The leeway of 20 percent keeps the surfaces apart: 660
        // allows 528 to 792, while 1100 begins at 880 and 220 ends at 264.
        double acceleration;
    } cases[] = {{"largePlatform", 1100},   {"largePlatformFall", 1100},       {"largePlatformWinter", 660},
                 {"largePlatformIce", 220}, {"transitionPlatformWinter", 660}, {"moon", 1100}};
    for (const auto& [type, acceleration] : cases) {
        Playground game;
        game.create(type, {100, 400});
        game.addPlayer({150, 398});
        game.step(20);
        game.keyDown(Key::RIGHT);
        game.step(4);
        const double speed = game.movement().velocity().x;
        // The gain in speed over these six frames, a tenth of a second, times 10 is the
        // acceleration. The four frames before them keep the first moments of the run out of the
        // measurement.
        game.step(6);
        EXPECT_NEAR((game.movement().velocity().x - speed) * 10, acceleration, acceleration * 0.2) << type;
    }
}

TEST(FixedPlatforms, ThePlayerSlidesOffTheTopOfAWall) {
    for (const char* type : {"smallWall", "tinyWall"}) {
        Playground game;
        game.create(type, {100, 400});
        game.addPlayer({121, 390});
        game.step(90);
        // The wall's top is at 400, so feet below 500 mean that she slid off and fell past it
        // without a key being pressed.
        EXPECT_GT(game.feet().y, 500) << type;
    }
}

} // namespace
} // namespace tolva
