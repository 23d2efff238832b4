/*
 * Runs pooled pictures and transition platforms in a Playground, and checks the level tables
 * without one. The first two tests drive a scene and read the bounds or events that follow. The
 * last gathers the known type IDs and then holds the placements of each level against them.
 */
#include "kiv/game/levels/StageSetup.h"
#include "kiv/game/physics/IPhysicsBody.h"
#include "support/Errors.h"
#include "tolva/data/GameObjects.h"
#include "tolva/data/Levels.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/game/events/LevelSectionEvent.h"
#include "tolva/rules/Rules.h"

namespace tolva {
namespace {

TEST(LayoutPictures, EachLifeOfAPooledObjectShowsItsOwnPicture) {
    Playground game;
    const auto show = [&](const char* name) {
        return game.createWith("graphic", {}, "graphic", ValueMap{{"graphic", graphicID(name)}});
    };
    const auto object = show("Rock_3");
    const Rectangle rock = object->getBounds();
    const Value rockState = game.store(*object);
    // The object stored above must come back from the pool as the same object, or the comparison
    // of bounds would not test reuse.
    ASSERT_EQ(show("SnowDrift"), object);
    const Rectangle drift = object->getBounds();
    EXPECT_NE(drift, rock);

    // A resize and 60 frames must not bring back the picture of the earlier life.
    game.resize(800, 700);
    game.step(60);
    EXPECT_NEAR(object->getBounds().width, drift.width, 2);
    EXPECT_NEAR(game.createFromState("graphic", rockState)->getBounds().width, rock.width, 2);
    EXPECT_EQ(errorOf([&] { game.create("graphic"); }), "Graphic not set");
}

TEST(TransitionPlatforms, AnnounceEachLandingOfThePlayerOnly) {
    Playground game;
    std::vector<LevelSection> heard;
    const auto listening =
        game.level().subscribe(LevelSectionEvent::LEVEL_SECTION_ENTERED,
                               [&](LevelSectionEvent& event) { heard.push_back(event.newSection); });
    const Rectangle ground = bodyOf(*game.create("transitionPlatformFall", {0, 400})).getBoundingBox();
    // The log lands before the player exists, so an event heard by now would come from the wrong
    // body.
    game.create("log", {ground.left(), ground.top() - 30});
    game.step(40);
    EXPECT_TRUE(heard.empty());

    game.addPlayer({ground.right() - 30, ground.top() - 20});
    game.step(40);
    const std::size_t firstLanding = heard.size();
    // She stands still for these frames, which must add nothing; the jump that follows lands her
    // again and must add to the count.
    game.step(40);
    EXPECT_EQ(heard.size(), firstLanding);
    game.pressKey(Key::UP, 120);
    EXPECT_GT(firstLanding, 0u);
    EXPECT_GT(heard.size(), firstLanding);
    EXPECT_THAT(heard, testing::Each(LevelSection::Fall));
}

TEST(LevelTable, EveryPlacementNamesAnObjectType) {
    std::set<std::string> typeIDs;
    for (const Value& type : GameObjects::objects().array())
        typeIDs.insert(type.object<kiv::GameObjectSetup>()->id);

    for (const kiv::LevelSetup& level : Levels::stages().array().at(0).object<kiv::StageSetup>()->levels) {
        // Exactly one, as a second player is as wrong as none.
        EXPECT_EQ(std::ranges::count(level.objects, levels::PLAYER, &kiv::LevelObjectSetup::typeID), 1)
            << level.id;
        for (const kiv::LevelObjectSetup& placement : level.objects)
            EXPECT_TRUE(typeIDs.contains(placement.typeID)) << placement.typeID << " in " << level.id;
    }
    EXPECT_EQ(errorOf([] { levels::readPlacements("attic"); }), "Data file not found: levels/attic.json");
}

} // namespace
} // namespace tolva
