/*
 * Collects a game object on contact with another one. Activation puts a listener on the object's
 * body; the first contact with a game object on its other side plays the effect and the sound,
 * ends the listening, runs the subclass's applyPickUp and takes the object out of the scene.
 * Deactivation ends the listening as well.
 */
#include "kiv/game/physics/PickUpBehaviorBase.h"

#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/models/ILevelSetupModel.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/game/physics/IPhysicsLevelBehavior.h"
#include "kiv/media/SoundManager.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/resources/ResourceManager.h"

#include <utility>

namespace kiv {

void PickUpBehaviorBase::configure(const Value& configuration) {
    if (const auto soundID = configuration.find<std::string>("pickUpSound"))
        _sound = ResourceManager::getSound(*soundID);
    if (const auto effectID = configuration.find<std::string>("pickUpEffect")) {
        if (const auto setups = ModelManager::getModel<ILevelSetupModel>())
            _effect = setups->getEffect(*effectID);
    }
    _effectOffset = configuration.get("pickUpEffectPosition", Point{});
}

void PickUpBehaviorBase::activate(const Value& state) {
    GameObjectBehaviorBase::activate(state);
    const auto levelPhysics = level()->getBehaviorByType<IPhysicsLevelBehavior>();
    const auto physics = gameObject()->getBehaviorByType<IPhysicsBehavior>();
    if (!levelPhysics || !physics)
        throw Error("A pick-up needs an active physics behavior");

    _levelPhysics = levelPhysics;
    _body = physics->body();
    levelPhysics->addContactListener(*_body, {this, &PickUpBehaviorBase::onContact});
}

void PickUpBehaviorBase::deactivate() {
    stopListening();
    GameObjectBehaviorBase::deactivate();
}

void PickUpBehaviorBase::applyPickUp(GameObject&) {}

void PickUpBehaviorBase::onContact(const Contact& contact) {
    // A shape without a game object collects nothing and leaves the listener in place.
    const auto collector = share(contact.otherShape.gameObject());
    if (!collector)
        return;

    if (_effect) {
        const Point position = gameObject()->position() + _effectOffset;
        sceneGraph()->createEffect(_effect, position.x, position.y);
    }
    if (_sound)
        SoundManager::playSoundEffect(_sound);
    // Comes before applyPickUp, so that another contact in the same dispatch cannot collect the
    // object twice.
    stopListening();
    applyPickUp(*collector);
    // Asked again, since applyPickUp may have ended the level.
    if (sceneGraph())
        sceneGraph()->removeObject(*gameObject());
}

void PickUpBehaviorBase::stopListening() {
    // The exchange empties the weak pointer first, so a repeated call, as from deactivate after a
    // pick-up, skips the removal and never dereferences the null body.
    if (const auto levelPhysics = std::exchange(_levelPhysics, {}).lock())
        levelPhysics->removeContactListener(*_body, {this, &PickUpBehaviorBase::onContact});
    _body = nullptr;
}

} // namespace kiv
