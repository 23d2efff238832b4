/*
 * Builds the record of the main level. The functions in the anonymous namespace each describe one
 * behaviour as an ID, a type and a map of settings, and mainLevel() lists them with the builders
 * shared through LevelRecords.h. Heights are world y, which falls as she climbs, so the tables
 * below run from larger to smaller numbers. Settings are looked up by string key, so the compiler
 * does not notice a misspelt one.
 */
#include "tolva/data/GameObjectTags.h"
#include "tolva/data/Levels.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/data/levels/LevelRecords.h"
#include "tolva/game/levelBehaviors/GravityBehavior.h"
#include "tolva/game/levelBehaviors/LevelSectionBehavior.h"
#include "tolva/game/levelBehaviors/LoadObjectsBehavior.h"
#include "tolva/game/levelBehaviors/PersistenceBehavior.h"
#include "tolva/game/levelBehaviors/SpawnLeavesBehavior.h"
#include "tolva/game/levelBehaviors/StatusBehavior.h"
#include "tolva/game/levelBehaviors/WindBehavior.h"

namespace tolva::levels {

namespace {

namespace Tags = GameObjectTags;

// Going up, she passes playerWinY at -24000 before gravity starts to vanish at -24120, so these
// heights must move together.
kiv::BehaviorSetup status() {
    return {"status", typeOf<StatusBehavior>(),
            ValueMap{{"playerObjectTypeID", PLAYER},
                     {"playerMaxVelocityY", 800},
                     {"playerWinY", -24000},
                     {"playerEndY", -200}}};
}

// The player is found by tag here, but by type ID in status() and loadObjects().
kiv::BehaviorSetup persistence() {
    return {"persistence", typeOf<PersistenceBehavior>(),
            ValueMap{{"playerObjectTag", Tags::PLAYER}, {"checkPointObjectTag", Tags::CHECKPOINT}}};
}

// Removal lies 100 farther out than loading, so that an object near the edge is not added and
// removed in turn.
kiv::BehaviorSetup loadObjects() {
    return {"loadObjects", typeOf<LoadObjectsBehavior>(),
            ValueMap{{"playerObjectTypeID", PLAYER},
                     {"addObjectDistance", 200},
                     {"removeObjectDistance", 300},
                     {"groupedObjectTag", Tags::GROUPED},
                     {"maxAdjacentObjectDistance", 5},
                     {"objectStateSectionHeight", 700}}};
}

/// Three zones, all in the fall section.
kiv::BehaviorSetup wind() {
    // clang-format off
    const Value windSpeeds = HeightTable::points("speed", {
        {-12950, 0}, {-13100, 150}, {-13400, 150}, {-13550, 0},
        {-14450, 0}, {-14600, -150}, {-14850, -150}, {-15000, 0},
        {-16500, 0}, {-16650, -200}, {-17170, -200}, {-17320, 0},
    });
    // clang-format on
    return {"wind", typeOf<WindBehavior>(),
            ValueMap{{"blownObjectsTag", Tags::PLAYER | Tags::BLOWN},
                     {"windSpeeds", windSpeeds},
                     {"windAccelerationMultiplier", 60},
                     {"windSound", soundID("WindLoop")},
                     {"soundVolumeChangeSpeed", 0.2},
                     {"maxSoundVolumeWindSpeed", 200}}};
}

/// Halved through the space section, gone after the win, and at last a faint pull toward the moon.
kiv::BehaviorSetup gravity() {
    // Two points with the same multiplier make a level stretch: 0.5 holds from -22400 to -24120,
    // and 0 from -24130 to -26000.
    const Value gravityLevels = HeightTable::points(
        "multiplier", {{-22200, 1}, {-22400, 0.5}, {-24120, 0.5}, {-24130, 0}, {-26000, 0}, {-26100, -0.1}});
    return {"gravity", typeOf<GravityBehavior>(), ValueMap{{"gravityLevels", gravityLevels}}};
}

// The smaller y is the higher place. The range covers the three wind zones, from -12950 to -17320,
// with some margin. The leaf type must match an ID in Props.cpp.
kiv::BehaviorSetup spawnLeaves() {
    return {"spawnLeaves", typeOf<SpawnLeavesBehavior>(),
            ValueMap{{"minSpawnY", -17600},
                     {"maxSpawnY", -12660},
                     {"minSpawnDelay", 0.5},
                     {"maxSpawnDelay", 1.5},
                     {"spawnMargin", 50},
                     {"leafType", "spawnedDeadLeaf"}}};
}

kiv::BehaviorSetup section() {
    const auto entry = [](LevelSection section, const std::string& music) -> Value {
        return ValueMap{{"section", section}, {"music", musicID(music)}};
    };
    // In the order of the climb. Space plays the track "Menu".
    const Value sections = ValueArray{
        entry(LevelSection::Spring, "Spring"), entry(LevelSection::Summer, "Summer"),
        entry(LevelSection::Fall, "Fall"),     entry(LevelSection::Winter, "Winter"),
        entry(LevelSection::Space, "Menu"),
    };
    return {"section", typeOf<LevelSectionBehavior>(), ValueMap{{"sections", sections}}};
}

} // namespace

kiv::LevelSetup mainLevel() {
    // The bounds are x, y, width and height: the level reaches from -26967 at the top to -26967 +
    // 28775.5 = 1808.5 at the bottom.
    return {
        .id = Levels::MAIN,
        .name = "Main",
        .bounds = {0, -26967, 11373, 28775.5},
        .camera = playerCamera(),
        .behaviors = {physics(), input(), status(), persistence(), loadObjects(), wind(), gravity(),
                      spawnLeaves(), section(), ending(), flood(), preload()},
        .backgrounds = skyAndHills(),
        .foregrounds = {snow()},
    };
}

} // namespace tolva::levels
