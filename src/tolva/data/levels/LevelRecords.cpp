/*
 * Holds what the level records have in common: the player's camera, the physics, the input
 * behavior and the reading of placement files.
 */
#include "tolva/data/levels/LevelRecords.h"

#include "kiv/game/levels/behaviors/input/LevelInputBehavior.h"
#include "kiv/game/physics/PhysicsLevelBehaviorConfiguration.h"
#include "platform/storage/Json.h"
#include "platform/system/DataFiles.h"
#include "tolva/game/cameras/LeadingCamera.h"

namespace tolva::levels {

namespace {

// Positive y points down, which is why the heights of the climb are negative.
constexpr Point GRAVITY{0, 570};
constexpr int SOLVER_ITERATIONS = 3;

} // namespace

kiv::CameraSetup playerCamera() {
    return {typeOf<LeadingCamera>(), ValueMap{{"objectTypeID", PLAYER},
                                              {"easing", 3},
                                              {"offset", Point{0, 100}},
                                              {"maxLeading", 100},
                                              {"leadingEasing", 0.7}}};
}

kiv::BehaviorSetup physics() {
    return kiv::physicsLevelBehavior(GRAVITY, SOLVER_ITERATIONS);
}

kiv::BehaviorSetup input() {
    return {"input", typeOf<kiv::LevelInputBehavior>()};
}

// `Levels` records this path as the source of a level's objects, and `readPlacements` opens the
// same one, so the two cannot drift apart.
std::string placementsFile(const std::string& levelID) {
    return "levels/" + levelID + ".json";
}

std::vector<kiv::LevelObjectSetup> readPlacements(const std::string& levelID) {
    const std::string file = placementsFile(levelID);
    const std::string text = readDataFile(file);
    // The file is read before the try, so the prefix is added just to errors from parsing and from
    // the entries, as in "levels/main.json: " and then the message. One bad entry gives up the
    // whole list; a partly filled one is never returned.
    try {
        const Value list = parseJson(text);
        std::vector<kiv::LevelObjectSetup> placements;
        for (const Value& entry : list.array()) {
            placements.push_back({entry.find<std::string>("id"), entry.get<std::string>("typeID"),
                                  entry["state"], entry["metaData"]});
        }
        return placements;
    } catch (const Error& error) {
        throw Error(file + ": " + error.what());
    }
}

} // namespace tolva::levels
