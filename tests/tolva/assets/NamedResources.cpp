/*
 * Walks the configuration as a tree of values and gathers the texts that start with a prefix.
 * Lists and maps are entered directly, while setups of objects, effects and stages are opened by
 * type to reach the configurations inside. Values of other kinds are passed over, so a new kind of
 * setup that names resources needs its own branch here.
 */
#include "tolva/assets/NamedResources.h"

#include "kiv/game/effects/EffectSetup.h"
#include "kiv/game/levels/StageSetup.h"
#include "kiv/game/objects/GameObjectSetup.h"
#include "tolva/data/Configuration.h"

namespace tolva {
namespace {

struct Collector {
    void visit(const Value& value) {
        if (value.isText() && value.text().starts_with(prefix)) {
            ids.insert(value.text());
        } else if (value.isArray()) {
            for (const Value& item : value.array())
                visit(item);
        } else if (value.isMap()) {
            // Only the values are searched; an ID used as a key is not found.
            for (const auto& entry : value.map())
                visit(entry.value);
        } else if (const auto type = value.object<kiv::GameObjectSetup>()) {
            visitConfigurations(type->behaviors);
            visitConfigurations(type->graphics);
        } else if (const auto effect = value.object<kiv::EffectSetup>()) {
            visit(effect->configuration);
        } else if (const auto stage = value.object<kiv::StageSetup>()) {
            for (const kiv::LevelSetup& level : stage->levels)
                visitLevel(level);
        }
    }

    void visitLevel(const kiv::LevelSetup& level) {
        visitConfigurations(level.behaviors);
        visitConfigurations(level.backgrounds);
        visitConfigurations(level.foregrounds);
        for (const kiv::LevelObjectSetup& placement : level.objects)
            visit(placement.state);
    }

    template <class Setup>
    void visitConfigurations(const std::vector<Setup>& records) {
        for (const Setup& record : records)
            visit(record.configuration);
    }

    std::string_view prefix;
    // A set, so an ID named in several places counts once, which the tests' exact counts rely on.
    std::set<std::string> ids;
};

} // namespace

std::set<std::string> namedResources(std::string_view prefix) {
    Collector collector{prefix};
    collector.visit(Configuration::sections());
    return collector.ids;
}

} // namespace tolva
