/*
 * Gathers the object types of all families into one table, built on first use; a new family joins
 * it by a place in `FAMILIES`.
 */
#include "tolva/data/GameObjects.h"

#include "kiv/game/SetupTable.h"
#include "tolva/data/objectTypes/Families.h"

namespace tolva::GameObjects {

namespace {

using namespace objectTypes;

constexpr Family (*FAMILIES[])() = {
    scenery, fixedPlatforms, specialPlatforms, player, props,
};

Value buildTable() {
    Family types;
    for (const auto family : FAMILIES) {
        // The list returned by `family` is a temporary that lives until the loop ends, so its
        // elements can be moved out instead of copied.
        for (kiv::GameObjectSetup& type : family())
            types.push_back(std::move(type));
    }
    return kiv::setupTable(std::move(types));
}

} // namespace

const Value& objects() {
    static const Value table = buildTable();
    return table;
}

} // namespace tolva::GameObjects
