/*
 * Declares a navigation model that stores no levels, only a link to the setup model from which
 * each answer is worked out.
 */
#pragma once

#include "kiv/IInitializable.h"
#include "kiv/game/models/ILevelNavigationModel.h"

namespace kiv {

class ILevelSetupModel;

/// Orders the levels of the registry's `ILevelSetupModel`.
class LevelNavigationModel final : public virtual ILevelNavigationModel, public virtual IInitializable {
public:
    void initialize(const Value& state = {}) override;
    void deinitialize() override;

    std::shared_ptr<const StageSetup> getDefaultStage() const override;
    std::shared_ptr<const LevelSetup>
    getDefaultLevel(std::optional<std::string_view> stageID = {}) const override;
    int getLevelIndex(std::string_view levelID) const override;
    std::shared_ptr<const LevelSetup> getLevelByIndex(int index) const override;
    std::shared_ptr<const LevelSetup> getNextLevel(std::string_view levelID) const override;
    std::shared_ptr<const LevelSetup> getPreviousLevel(std::string_view levelID) const override;

private:
    // Never null: throws when the model has gone or `initialize` has not run.
    std::shared_ptr<const ILevelSetupModel> setupModel() const;
    // Each pointer keeps the stage that contains its level alive.
    std::vector<std::shared_ptr<const LevelSetup>> allLevels() const;

    // Weak, so that navigation does not prolong the life of the setup model.
    std::weak_ptr<const ILevelSetupModel> _setupModel;
};

} // namespace kiv
