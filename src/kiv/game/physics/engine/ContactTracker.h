#pragma once

#include "kiv/game/physics/ContactListener.h"

#include <box2d/b2_world_callbacks.h>
#include <map>
#include <memory_resource>

namespace kiv {

class PhysicsShape;

/// Notes the contacts of bodies with listeners while the world steps and may not be changed, and hands
/// them out afterwards. Allocates nothing once it has held the most contacts and listeners that it will.
class ContactTracker final : public b2ContactListener {
public:
    ContactTracker();

    /// The contact of two shapes as the first sees it, or none when they do not touch.
    static std::optional<Contact> contactBetween(const PhysicsShape& shape, const PhysicsShape& otherShape);

    void addListener(IPhysicsBody& body, const ContactListener& listener);
    void removeListener(const IPhysicsBody& body, const ContactListener& listener);

    /// Hands every contact, newest first, to the listeners of its two bodies.
    void dispatch();
    /// Forgets all contacts and listeners. May be called by a listener.
    void clear();

    void BeginContact(b2Contact* source) override;
    void PreSolve(b2Contact* source, const b2Manifold* previous) override;
    void EndContact(b2Contact* source) override;

private:
    struct Record {
        /// Null once the contact has ended. The record stays until a dispatch is over, since a listener
        /// may end any contact, even the one that it is reading.
        const b2Contact* source;
        Contact contact;
        /// Continuous collision solves a contact again within one step, when the impact is already spent.
        bool isFromThisStep = true;
    };

    struct Registration {
        /// Keeps another body from taking over the address.
        std::shared_ptr<IPhysicsBody> body;
        ContactListener listener;
    };

    /// A body's entries stay in order of adding. The order of the bodies, by address, is never used.
    using Registrations = std::pmr::multimap<const IPhysicsBody*, Registration>;

    Record* findRecord(const b2Contact* source);
    Registrations::iterator findRegistration(const IPhysicsBody* body, const ContactListener& listener);
    void serve(Record& record);
    void serveOwnSide(const Record& record);

    /// Oldest first.
    std::vector<Record> _records;
    std::pmr::unsynchronized_pool_resource _registrationPool;
    Registrations _registrations{&_registrationPool};
    /// The listeners that the side being served had when its turn came.
    std::vector<ContactListener> _audience;
};

} // namespace kiv
