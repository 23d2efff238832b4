/*
 * Reads an object's material from configuration and finds it again through the object's
 * behaviours.
 */
#include "tolva/game/objectBehaviors/MaterialBehavior.h"

#include "kiv/game/objects/GameObject.h"

namespace tolva {

MaterialType MaterialBehavior::materialOf(const kiv::GameObject* object) {
    // A null object skips the lookup and gets the same fallback as a missing behaviour.
    const auto material = object ? object->getBehaviorByType<MaterialBehavior>() : nullptr;
    return material ? material->materialType() : MaterialType::Other;
}

void MaterialBehavior::configure(const Value& configuration) {
    _materialType = configuration.get<MaterialType>("materialType");
}

} // namespace tolva
