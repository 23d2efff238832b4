#pragma once

#include "kiv/game/objects/behaviors/GameObjectBehaviorBase.h"
#include "kiv/game/physics/IPhysicsLevelJointBehavior.h"
#include "tolva/Prelude.h"

namespace tolva {

/// The base of behaviours that work on their object's body. The object needs a physics behaviour that
/// comes before this one. Subclasses call the base first in `activate` and last in `deactivate`.
class BodyBehaviorBase : public kiv::GameObjectBehaviorBase {
public:
    using GameObjectBehaviorBase::GameObjectBehaviorBase;

    void activate(const Value& state = {}) override;
    /// Also stops listening for contacts.
    void deactivate() override;

protected:
    /// These two are there from `activate` to `deactivate`.
    const std::shared_ptr<kiv::IPhysicsBody>& body() const { return _body; }
    kiv::IPhysicsLevelJointBehavior& physics() const { return *_physics; }

    /// The level's clock, in seconds.
    double levelTime() const;

    /// Both may be repeated, and called from `onContact`.
    void listenForContacts();
    void stopListeningForContacts();
    /// Hears each contact of the body after every step, new or continuing.
    virtual void onContact(const kiv::Contact&) {}

    /// Whether the other shape is in any of the contact groups.
    static bool isWithGroup(const kiv::Contact& contact, unsigned groups) {
        return (contact.otherShape.shape->contactGroup() & groups) != 0;
    }

private:
    std::shared_ptr<kiv::IPhysicsBody> _body;
    std::shared_ptr<kiv::IPhysicsLevelJointBehavior> _physics;
};

} // namespace tolva
