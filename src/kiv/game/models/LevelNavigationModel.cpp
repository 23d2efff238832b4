/*
 * Answers questions about the order of play by flattening the setup model's stages into one list
 * of levels. The list is built anew for each query that needs it, so it follows the setup model
 * without any update here. `initialize` must run first, and queries throw once the setup model is
 * gone.
 */
#include "kiv/game/models/LevelNavigationModel.h"

#include "kiv/game/levels/StageSetup.h"
#include "kiv/game/models/ILevelSetupModel.h"
#include "kiv/mvc/ModelManager.h"

namespace kiv {

void LevelNavigationModel::initialize(const Value&) {
    _setupModel = ModelManager::getModel<ILevelSetupModel>();
}

void LevelNavigationModel::deinitialize() {
    _setupModel.reset();
}

std::shared_ptr<const StageSetup> LevelNavigationModel::getDefaultStage() const {
    const auto model = setupModel();
    for (const auto& stage : model->getStages()) {
        if (!stage->levels.empty())
            return stage;
    }
    return nullptr;
}

std::shared_ptr<const LevelSetup>
LevelNavigationModel::getDefaultLevel(std::optional<std::string_view> stageID) const {
    const auto stage = stageID ? setupModel()->getStage(*stageID) : getDefaultStage();
    if (!stage || stage->levels.empty())
        return nullptr;
    // The pointer refers to the level inside its stage but shares ownership of the stage, so
    // holding the level keeps the whole stage alive.
    return {stage, &stage->levels.front()};
}

int LevelNavigationModel::getLevelIndex(std::string_view levelID) const {
    const auto levels = allLevels();
    const auto found = std::ranges::find(levels, levelID, &LevelSetup::id);
    return found != levels.end() ? static_cast<int>(found - levels.begin()) : -1;
}

std::shared_ptr<const LevelSetup> LevelNavigationModel::getLevelByIndex(int index) const {
    const auto levels = allLevels();
    return index >= 0 && index < std::ssize(levels) ? levels[index] : nullptr;
}

std::shared_ptr<const LevelSetup> LevelNavigationModel::getNextLevel(std::string_view levelID) const {
    const auto levels = allLevels();
    // Skips every entry in a row with the same id: in A, B, B, C the level after B is C. An
    // unknown id starts the search at the end, which gives null.
    const auto next = std::find_if(std::ranges::find(levels, levelID, &LevelSetup::id), levels.end(),
                                   [&](const auto& level) { return level->id != levelID; });
    return next != levels.end() ? *next : nullptr;
}

std::shared_ptr<const LevelSetup> LevelNavigationModel::getPreviousLevel(std::string_view levelID) const {
    // The first level gives -1 and an unknown one -2, and `getLevelByIndex` answers null to both.
    return getLevelByIndex(getLevelIndex(levelID) - 1);
}

std::shared_ptr<const ILevelSetupModel> LevelNavigationModel::setupModel() const {
    auto model = _setupModel.lock();
    if (!model)
        throw Error("Level setup model not found");
    return model;
}

std::vector<std::shared_ptr<const LevelSetup>> LevelNavigationModel::allLevels() const {
    const auto model = setupModel();
    std::vector<std::shared_ptr<const LevelSetup>> levels;
    for (const auto& stage : model->getStages()) {
        for (const LevelSetup& level : stage->levels)
            levels.emplace_back(stage, &level);
    }
    return levels;
}

} // namespace kiv
