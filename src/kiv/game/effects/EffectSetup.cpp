/*
 * Fills an effect setup from a keyed value, in which `id` is optional and `depth` defaults to 0.
 */
#include "kiv/game/effects/EffectSetup.h"

#include "kiv/util/ObjectUtility.h"

namespace kiv {

void EffectSetup::deserializeFromObject(const Value& data, const Value&) {
    id = data.find<std::string>("id");
    type = data.get<const Type*>("type");
    depth = data.get("depth", 0);
    configuration = ObjectUtility::cloneValue(data["configuration"]);
}

} // namespace kiv
