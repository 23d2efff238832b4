/*
 * Looks up the object's body and the level's joint physics on activation and holds them until
 * deactivation, so that subclasses can work on them and turn contact reports on and off.
 */
#include "tolva/game/objectBehaviors/BodyBehaviorBase.h"

#include "kiv/game/levels/Level.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBehavior.h"

namespace tolva {

void BodyBehaviorBase::activate(const Value& state) {
    const auto objectPhysics = gameObject()->getBehaviorByType<kiv::IPhysicsBehavior>(false);
    if (!objectPhysics)
        throw Error("Physics behavior not set: " + gameObject()->typeID());
    _physics = level()->getBehaviorByType<kiv::IPhysicsLevelJointBehavior>();
    if (!_physics)
        throw Error("Physics level behavior not set");

    _body = objectPhysics->body();
    GameObjectBehaviorBase::activate(state);
}

void BodyBehaviorBase::deactivate() {
    // Needs both pointers, so it comes before they are reset.
    stopListeningForContacts();
    _body.reset();
    _physics.reset();
    GameObjectBehaviorBase::deactivate();
}

double BodyBehaviorBase::levelTime() const {
    return level()->elapsedTime().totalSeconds;
}

void BodyBehaviorBase::listenForContacts() {
    _physics->addContactListener(*_body, {this, &BodyBehaviorBase::onContact});
}

void BodyBehaviorBase::stopListeningForContacts() {
    // Activation sets the body after both checks, so a body in hand means that the physics is
    // there too.
    if (_body)
        _physics->removeContactListener(*_body, {this, &BodyBehaviorBase::onContact});
}

} // namespace tolva
