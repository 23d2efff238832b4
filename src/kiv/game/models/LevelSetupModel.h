#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/models/ILevelSetupModel.h"

#include <map>

namespace kiv {

/// Serves the setup records of its configuration.
class LevelSetupModel final : public virtual ILevelSetupModel, public virtual IConfigurable {
public:
    /// Keys: `stages`, `objects` and `effects`, each a `setupTable`. Of two object types or effects with
    /// one id, the later counts.
    void configure(const Value& configuration) override;

    const std::vector<std::shared_ptr<const StageSetup>>& getStages() const override { return _stages; }
    std::shared_ptr<const StageSetup> getStage(std::string_view id) const override;
    std::shared_ptr<const LevelSetup> getLevel(std::string_view id) const override;
    std::shared_ptr<const StageSetup> getLevelStage(std::string_view levelID) const override;
    std::shared_ptr<const GameObjectSetup> getObject(std::string_view typeID) const override;
    std::shared_ptr<const EffectSetup> getEffect(std::string_view id) const override;

private:
    std::vector<std::shared_ptr<const StageSetup>> _stages;
    std::map<std::string, std::shared_ptr<const GameObjectSetup>, std::less<>> _objects;
    std::map<std::string, std::shared_ptr<const EffectSetup>, std::less<>> _effects;
};

} // namespace kiv
