/*
 * Starts a stopped animation when a contact begins, with the graphic looked up by its configured
 * id at each activation.
 */
#include "tolva/game/objectBehaviors/props/ContactAnimationBehavior.h"

#include "kiv/game/graphics/AnimationGraphic.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

void ContactAnimationBehavior::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("graphic");
}

void ContactAnimationBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    _graphic = requireGraphic<kiv::AnimationGraphic>(*gameObject(), _graphicID);
    _graphic->stop();
    listenForContacts();
}

void ContactAnimationBehavior::deactivate() {
    _graphic.reset();
    BodyBehaviorBase::deactivate();
}

void ContactAnimationBehavior::onContact(const kiv::Contact& contact) {
    // A touch that begins while the animation runs is dropped, not queued, and a lasting touch
    // does not repeat it.
    if (contact.isNew && !_graphic->playing())
        _graphic->play();
}

} // namespace tolva
