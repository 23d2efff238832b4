/*
 * Takes the player past the named placements of the main level and checks at each what is loaded
 * there. The stops come from the level's setup and not from the running scene, so an object that
 * fails to load is noticed as missing. Both tests start a game before they ask for the stops, then
 * move and step once for each.
 */
#include "game-harness/GameHarness.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/levels/LevelSetup.h"
#include "kiv/game/models/ILevelSetupModel.h"
#include "kiv/mvc/ModelManager.h"
#include "tolva/data/Levels.h"
#include "tolva/game/levelBehaviors/LoadObjectsBehavior.h"

#include <set>

namespace tolva {
namespace {

using Placement = kiv::LevelObjectSetup;

/// The named placements between the cave and the height of the win, from the bottom up.
std::vector<Placement> landmarks() {
    // Height is -y because y grows downwards: a placement at y = -150 has height 150 and is kept,
    // one at y = -50 is dropped.
    const auto heightOf = [](const Placement& place) { return -place.state.get<Point>("position").y; };
    auto placements = kiv::ModelManager::getModel<kiv::ILevelSetupModel>()->getLevel(Levels::MAIN)->objects;
    std::erase_if(placements, [&](const Placement& place) {
        // Dropping placements without an ID here is also what lets the tests dereference stop.id
        // unchecked.
        return !place.id || heightOf(place) < 100 || heightOf(place) > 23500;
    });
    std::ranges::stable_sort(placements, {}, heightOf);
    return placements;
}

void visit(GameHarness& game, const Placement& landmark) {
    game.movePlayerTo(landmark.state.get<Point>("position"));
    // One step is all that loading gets, so whatever belongs at the landmark must be there by the
    // next look at the scene.
    game.step();
}

TEST(MainLevelTour, FindsEveryLandmarkExactlyOnceOnTheWayUpAndDown) {
    GameHarness game;
    game.play();
    const auto streaming = game.level().getBehaviorByType<LoadObjectsBehavior>();
    std::vector<Placement> stops = landmarks();
    ASSERT_FALSE(stops.empty());

    for (const char* way : {"up", "down"}) {
        for (const Placement& stop : stops) {
            visit(game, stop);
            std::set<std::string> present;
            for (const kiv::GameObject& object : game.level().sceneGraph()->objects()) {
                if (!object.id())
                    continue;
                // insert reports false for an ID already in the set, which means two live objects
                // share it.
                ASSERT_TRUE(present.insert(*object.id()).second) << *object.id() << " twice, going " << way;
                // An object in the scene must not have a stored state as well: it is either live
                // or put away.
                ASSERT_TRUE(streaming->getObjectState(*object.id()).isNull()) << *object.id() << " is stored";
            }
            ASSERT_TRUE(present.contains(*stop.id)) << *stop.id << " is missing, going " << way;
        }
        // Turns the stops round after the way up, so the second pass meets the same landmarks from
        // the top down.
        std::ranges::reverse(stops);
    }
}

TEST(MainLevelTour, NeverPacksASpriteSheetInTheMiddleOfPlay) {
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}}) {
        GameHarness game({.width = width, .height = height});
        game.play();
        const auto drawContext = game.level().sceneGraph()->drawContext();
        // Taken once play has begun, separately for each screen size, as the number that must hold
        // for the whole climb.
        const int sheetsAtLoad = drawContext->spriteSheets().packedSheetCount();

        for (const Placement& stop : landmarks()) {
            visit(game, stop);
            // Run before the count is compared, so the number must hold even with a collection at
            // every stop.
            drawContext->garbageCollect();
            ASSERT_EQ(drawContext->spriteSheets().packedSheetCount(), sheetsAtLoad)
                << "at " << *stop.id << ", " << height << " pixels high";
        }
    }
}

} // namespace
} // namespace tolva
