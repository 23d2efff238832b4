#pragma once

#include "tolva/Prelude.h"

namespace kiv {
struct Contact;
}

namespace tolva {

/// Sent on the player object when she lands.
class ContactEvent : public Event {
public:
    static constexpr EventType<ContactEvent> GROUND_CONTACTED{"groundContacted"};

    ContactEvent(EventType<ContactEvent> type, const kiv::Contact& contact) : Event(type), contact(contact) {}

    /// The contact that counted as the landing. It lasts only as long as the event.
    const kiv::Contact& contact;
};

} // namespace tolva
