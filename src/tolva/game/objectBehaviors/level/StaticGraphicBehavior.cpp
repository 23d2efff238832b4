#include "tolva/game/objectBehaviors/level/StaticGraphicBehavior.h"

#include "kiv/game/graphics/SpriteGraphic.h"
#include "kiv/game/objects/GameObject.h"

namespace tolva {

void StaticGraphicBehavior::activate(const Value& state) {
    GameObjectBehaviorBase::activate(state);
    restoreState(state);
}

Value StaticGraphicBehavior::getState() const {
    return ValueMap{{"active", active()}, {"graphic", _graphicID}};
}

void StaticGraphicBehavior::restoreState(const Value& state) {
    const auto graphicID = state.find<std::string>("graphic");
    if (!graphicID)
        throw Error("Graphic not set");
    _graphicID = *graphicID;
    // The sprite holds on to this picture by itself when the draw context is resized.
    if (const auto sprite = gameObject()->getGraphicByType<kiv::SpriteGraphic>())
        sprite->setGraphicID(_graphicID);
}

} // namespace tolva
