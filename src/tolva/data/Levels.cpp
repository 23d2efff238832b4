/*
 * Builds the single stage from its two level records and fills each with the placements read from
 * its data file, once, on the first call.
 */
#include "tolva/data/Levels.h"

#include "kiv/game/SetupTable.h"
#include "kiv/game/levels/StageSetup.h"
#include "tolva/data/levels/LevelRecords.h"

namespace tolva::Levels {

namespace {

kiv::StageSetup mainStage() {
    kiv::StageSetup stage("main", "main", {levels::mainLevel(), levels::secretLevel()});
    // The loop must take each level by reference: with a copy, the placements would be lost and
    // the stage left without them.
    for (kiv::LevelSetup& level : stage.levels) {
        level.objects = levels::readPlacements(level.id);
        level.objectsSource = levels::placementsFile(level.id);
    }
    return stage;
}

} // namespace

const Value& stages() {
    static const Value table = ValueArray{kiv::setupValue(mainStage())};
    return table;
}

} // namespace tolva::Levels
