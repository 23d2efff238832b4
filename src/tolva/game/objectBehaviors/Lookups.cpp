/*
 * Turns lookups that can come back empty into ones that throw, with the ID asked for or the
 * object's type in the message, so callers can use the result without a null test. Types and
 * effects come from the level setup model, animations from the object itself.
 */
#include "tolva/game/objectBehaviors/Lookups.h"

#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/models/ILevelSetupModel.h"
#include "kiv/mvc/ModelManager.h"

namespace tolva {

std::shared_ptr<const kiv::GameObjectSetup> requireObjectType(const std::string& typeID) {
    auto type = kiv::ModelManager::getModel<kiv::ILevelSetupModel>()->getObject(typeID);
    if (!type)
        throw Error("Object type not found: " + typeID);
    return type;
}

std::shared_ptr<const kiv::EffectSetup> requireEffectType(const std::string& effectID) {
    auto type = kiv::ModelManager::getModel<kiv::ILevelSetupModel>()->getEffect(effectID);
    if (!type)
        throw Error("Effect not found: " + effectID);
    return type;
}

std::shared_ptr<kiv::AnimationGraphic> requireFirstAnimation(const kiv::GameObject& object) {
    auto animation = object.getGraphicByType<kiv::AnimationGraphic>();
    if (!animation)
        throw Error("Animation graphic not found in: " + object.typeID());
    return animation;
}

} // namespace tolva
