#pragma once

#include "kiv/game/objects/GameObject.h"
#include "tolva/Prelude.h"

namespace kiv {
class AnimationGraphic;
struct EffectSetup;
} // namespace kiv

// What a behaviour cannot work without. Each is an error when there is no such thing.
namespace tolva {

std::shared_ptr<const kiv::GameObjectSetup> requireObjectType(const std::string& typeID);
std::shared_ptr<const kiv::EffectSetup> requireEffectType(const std::string& effectID);
std::shared_ptr<kiv::AnimationGraphic> requireFirstAnimation(const kiv::GameObject& object);

template <class Graphic = kiv::IGraphic>
std::shared_ptr<Graphic> requireGraphic(const kiv::GameObject& object, const std::string& id) {
    auto graphic = object.getGraphicByID<Graphic>(id);
    if (!graphic)
        throw Error("Graphic not found: " + id);
    return graphic;
}

} // namespace tolva
