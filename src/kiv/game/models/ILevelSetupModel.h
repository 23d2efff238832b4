#pragma once

#include "kiv/mvc/IModel.h"

namespace kiv {

struct EffectSetup;
struct GameObjectSetup;
struct LevelSetup;
struct StageSetup;

/// All setup records, by id. A lookup gives null for an id that it does not know.
class ILevelSetupModel : public virtual IModel, public virtual EventDispatcher {
public:
    virtual const std::vector<std::shared_ptr<const StageSetup>>& getStages() const = 0;
    virtual std::shared_ptr<const StageSetup> getStage(std::string_view id) const = 0;
    virtual std::shared_ptr<const LevelSetup> getLevel(std::string_view id) const = 0;
    /// The first stage that holds the level.
    virtual std::shared_ptr<const StageSetup> getLevelStage(std::string_view levelID) const = 0;
    virtual std::shared_ptr<const GameObjectSetup> getObject(std::string_view typeID) const = 0;
    virtual std::shared_ptr<const EffectSetup> getEffect(std::string_view id) const = 0;
};

} // namespace kiv
