/*
 * Lets an icicle tumble until its first new contact with a static body, after which its shapes no
 * longer meet the removed contact groups. Activation starts the listening, landing ends it, and
 * deactivation puts the groups back into the masks.
 */
#include "tolva/game/objectBehaviors/props/LooseIcicleBehavior.h"

#include "platform/system/Environment.h"

namespace tolva {

void LooseIcicleBehavior::configure(const Value& configuration) {
    _removedContactGroup = configuration.get<unsigned>("removedContactGroup");
    _minAngularVelocity = configuration.get<double>("minAngularVelocity");
}

void LooseIcicleBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    listenForContacts();
    // A slower body gets the minimum spin in a random direction: with a minimum of 2, a spin of
    // 0.5 becomes 2 or -2, while -3 stays.
    if (std::abs(body()->angularVelocity()) < _minAngularVelocity)
        body()->setAngularVelocity(randomReal() < 0.5 ? -_minAngularVelocity : _minAngularVelocity);
}

void LooseIcicleBehavior::deactivate() {
    if (body()) {
        for (const auto& shape : body()->shapes())
            shape->setContactGroupMask(shape->contactGroupMask() | _removedContactGroup);
    }
    BodyBehaviorBase::deactivate();
}

void LooseIcicleBehavior::onContact(const kiv::Contact& contact) {
    if (!contact.isNew || !contact.otherShape.body()->isStatic())
        return;

    stopListeningForContacts();
    for (const auto& shape : body()->shapes())
        shape->setContactGroupMask(shape->contactGroupMask() & ~_removedContactGroup);
}

} // namespace tolva
