/*
 * Listens for contacts with its body and announces a configured section when a new one comes from
 * a shape in the wanted groups.
 */
#include "tolva/game/objectBehaviors/level/TransitionPlatformBehavior.h"

#include "kiv/game/levels/Level.h"
#include "tolva/game/events/LevelSectionEvent.h"

namespace tolva {

void TransitionPlatformBehavior::configure(const Value& configuration) {
    _levelSection = configuration.get<LevelSection>("levelSection");
    _transitionContactGroup = configuration.get<unsigned>("transitionContactGroup");
}

void TransitionPlatformBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    listenForContacts();
}

void TransitionPlatformBehavior::onContact(const kiv::Contact& contact) {
    // A continuing contact announces nothing. The groups are bits: 6 accepts a shape in group 4,
    // as 4 & 6 is not 0.
    if (contact.isNew && isWithGroup(contact, _transitionContactGroup))
        level()->dispatchEvent(LevelSectionEvent(LevelSectionEvent::LEVEL_SECTION_ENTERED, _levelSection));
}

} // namespace tolva
