/*
 * Indexes object and effect records by id and keeps stages as an ordered list, whose order the
 * navigation relies on. Levels have no table of their own: they are found by searching the stages,
 * and the first match counts.
 */
#include "kiv/game/models/LevelSetupModel.h"

#include "kiv/game/effects/EffectSetup.h"
#include "kiv/game/levels/StageSetup.h"
#include "kiv/game/objects/GameObjectSetup.h"

namespace kiv {
namespace {

template <class Setup>
using Table = std::vector<std::shared_ptr<const Setup>>;

// The maps compare with `std::less<>`, so the view is looked up without making a string.
template <class Map>
typename Map::mapped_type lookUp(const Map& records, std::string_view id) {
    const auto found = records.find(id);
    return found != records.end() ? found->second : nullptr;
}

// Points into the stage's own vector, so it is valid only while the stage lives.
const LevelSetup* findLevel(const StageSetup& stage, std::string_view id) {
    const auto found = std::ranges::find(stage.levels, id, &LevelSetup::id);
    return found != stage.levels.end() ? &*found : nullptr;
}

} // namespace

void LevelSetupModel::configure(const Value& configuration) {
    // Cleared first, so that configuring again leaves no old records.
    _objects.clear();
    for (const auto& object : configuration.get<Table<GameObjectSetup>>("objects"))
        _objects[object->id] = object;

    _effects.clear();
    for (const auto& effect : configuration.get<Table<EffectSetup>>("effects")) {
        // An effect without an id could not be looked up, so it is left out.
        if (effect->id)
            _effects[*effect->id] = effect;
    }

    _stages = configuration.get<Table<StageSetup>>("stages");
}

std::shared_ptr<const StageSetup> LevelSetupModel::getStage(std::string_view id) const {
    const auto found = std::ranges::find(_stages, id, &StageSetup::id);
    return found != _stages.end() ? *found : nullptr;
}

std::shared_ptr<const LevelSetup> LevelSetupModel::getLevel(std::string_view id) const {
    const auto stage = getLevelStage(id);
    // Shares ownership of the stage. The second search cannot fail, as the stage was chosen by the
    // same one.
    return stage ? std::shared_ptr<const LevelSetup>(stage, findLevel(*stage, id)) : nullptr;
}

std::shared_ptr<const StageSetup> LevelSetupModel::getLevelStage(std::string_view levelID) const {
    const auto found =
        std::ranges::find_if(_stages, [&](const auto& stage) { return findLevel(*stage, levelID); });
    return found != _stages.end() ? *found : nullptr;
}

std::shared_ptr<const GameObjectSetup> LevelSetupModel::getObject(std::string_view typeID) const {
    return lookUp(_objects, typeID);
}

std::shared_ptr<const EffectSetup> LevelSetupModel::getEffect(std::string_view id) const {
    return lookUp(_effects, id);
}

} // namespace kiv
