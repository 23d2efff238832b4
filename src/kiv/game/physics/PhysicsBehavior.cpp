/*
 * Ties a game object to a physics body. Configuration builds the body, so it must come before
 * activation. Activation copies the object's pose and the saved velocities into the body and adds
 * it to the level's world; each update then copies the pose back the other way. Deactivation takes
 * the body out of the world but keeps it for the next activation.
 */
#include "kiv/game/physics/PhysicsBehavior.h"

#include "kiv/game/levels/Level.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsLevelBehavior.h"
#include "kiv/game/physics/PhysicsBehaviorConfiguration.h"
#include "kiv/game/physics/engine/PhysicsBody.h"
#include "kiv/serialization/ObjectSerializationUtility.h"

#include <utility>

namespace kiv {

// Also covers a behaviour that was never disposed, so that a body kept elsewhere does not go on
// naming an owner that is gone.
PhysicsBehavior::~PhysicsBehavior() {
    disownBody();
}

const Type* PhysicsBehavior::configurationType() {
    return typeOf<PhysicsBehaviorConfiguration>();
}

void PhysicsBehavior::configure(const Value& configuration) {
    const auto record = configuration.object<PhysicsBehaviorConfiguration>();
    const auto body = std::make_shared<PhysicsBody>(owner());
    body->configure(record ? Value(record->body) : configuration["body"]);
    _body = body;
}

void PhysicsBehavior::activate(const Value& state) {
    GameObjectBehaviorBase::activate(state);
    // The body takes the object's pose before it enters the world, so it does not start where its
    // last life ended.
    restoreState(state);

    const auto levelPhysics = level() ? level()->getBehaviorByType<IPhysicsLevelBehavior>() : nullptr;
    if (!levelPhysics)
        throw Error("Physics level behavior not set");
    // Stored before the body is added: if adding throws, `deactivate` still asks for the removal,
    // which does nothing for an absent body.
    _levelPhysics = levelPhysics;
    levelPhysics->addBody(*_body);
}

void PhysicsBehavior::deactivate() {
    // The exchange empties the pointer, so a second call removes nothing, and a level behaviour
    // that has already gone is skipped.
    if (const auto levelPhysics = std::exchange(_levelPhysics, {}).lock())
        levelPhysics->removeBody(*_body);
    GameObjectBehaviorBase::deactivate();
}

void PhysicsBehavior::dispose() {
    GameObjectBehaviorBase::dispose();
    disownBody();
}

void PhysicsBehavior::update(double) {
    gameObject()->setPosition(_body->position());
    gameObject()->setRotation(_body->rotation());
}

Value PhysicsBehavior::getState() const {
    return ValueMap{{"velocity", ObjectSerializationUtility::serializePoint(_body->velocity())},
                    {"angularVelocity", _body->angularVelocity()}};
}

void PhysicsBehavior::restoreState(const Value& state) {
    _body->setPosition(gameObject()->position());
    _body->setRotation(gameObject()->rotation());
    _body->setVelocity(state.get("velocity", Point{}));
    _body->setAngularVelocity(state.get("angularVelocity", 0.0));
}

/// Others may keep the body for longer than its object lives.
void PhysicsBehavior::disownBody() {
    if (_body)
        PhysicsBody::of(*_body).forgetOwner();
}

} // namespace kiv
