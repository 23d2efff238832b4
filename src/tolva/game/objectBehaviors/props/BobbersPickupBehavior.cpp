/*
 * Records the pickup in the game model and switches on the matching graphic behaviour of the
 * collector. The same flag makes later copies remove themselves as soon as they are activated.
 */
#include "tolva/game/objectBehaviors/props/BobbersPickupBehavior.h"

#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/mvc/ModelManager.h"
#include "tolva/game/objectBehaviors/player/BobbersGraphicBehavior.h"
#include "tolva/models/IGameModel.h"

namespace tolva {

void BobbersPickupBehavior::activate(const Value& state) {
    PickUpBehaviorBase::activate(state);
    if (kiv::ModelManager::getModel<IGameModel>()->bobbersCollected())
        sceneGraph()->removeObject(*gameObject());
}

void BobbersPickupBehavior::applyPickUp(kiv::GameObject& collector) {
    PickUpBehaviorBase::applyPickUp(collector);
    kiv::ModelManager::getModel<IGameModel>()->setBobbersCollected(true);
    // A collector without that behaviour still counts as having collected the prize.
    if (const auto bobbers = collector.getBehaviorByType<BobbersGraphicBehavior>(false))
        collector.activateBehavior(bobbers->id());
}

} // namespace tolva
