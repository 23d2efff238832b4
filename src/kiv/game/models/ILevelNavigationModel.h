#pragma once

#include "kiv/mvc/IModel.h"

namespace kiv {

struct LevelSetup;
struct StageSetup;

/// All levels in their order of play, stage after stage. Where there is no such record the answer is null.
class ILevelNavigationModel : public virtual IModel {
public:
    /// The first stage that has levels.
    virtual std::shared_ptr<const StageSetup> getDefaultStage() const = 0;
    /// The first level of the given stage, or of the default one.
    virtual std::shared_ptr<const LevelSetup>
    getDefaultLevel(std::optional<std::string_view> stageID = {}) const = 0;

    /// Counted from 0 across all stages; -1 for an unknown level.
    virtual int getLevelIndex(std::string_view levelID) const = 0;
    virtual std::shared_ptr<const LevelSetup> getLevelByIndex(int index) const = 0;
    virtual std::shared_ptr<const LevelSetup> getNextLevel(std::string_view levelID) const = 0;
    virtual std::shared_ptr<const LevelSetup> getPreviousLevel(std::string_view levelID) const = 0;
};

} // namespace kiv
