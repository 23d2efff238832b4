/*
 * Keeps one optional timer that serves both as the hidden flag and as the time since the last
 * disturbance. A contact with a body that is not static sets it to 0, and updates advance it while
 * the snail is upright. Once it exceeds the delay it is cleared, and the unhide animation leads
 * back to the default one.
 */
#include "tolva/game/objectBehaviors/props/SnailBehavior.h"

#include "kiv/game/graphics/AnimationSetGraphic.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

void SnailBehavior::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("graphic");
    _hideAnimationID = configuration.get<std::string>("hideAnimation");
    _unhideAnimationID = configuration.get<std::string>("unhideAnimation");
    _unhideDelay = configuration.get<double>("unhideDelay");
    _unhideMaxRotation = configuration.get<double>("unhideMaxRotation");
}

void SnailBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    _graphic = requireGraphic<kiv::AnimationSetGraphic>(*gameObject(), _graphicID);
    _timeSinceContact.reset();
    listenForContacts();
}

void SnailBehavior::deactivate() {
    _graphic.reset();
    BodyBehaviorBase::deactivate();
}

void SnailBehavior::update(double frameTime) {
    if (hidden()) {
        // A tilt sets the wait back to 0, so the whole delay must be spent upright in one stretch.
        _timeSinceContact = isUpright() ? *_timeSinceContact + frameTime : 0;
        if (*_timeSinceContact > _unhideDelay) {
            _timeSinceContact.reset();
            _graphic->setAnimation(_unhideAnimationID);
        }
    }
    if (_graphic->completed() && _graphic->currentAnimationID() == _unhideAnimationID)
        _graphic->setAnimation(_graphic->defaultAnimationID(), true);
}

void SnailBehavior::onContact(const kiv::Contact& contact) {
    if (contact.otherShape.body()->isStatic())
        return;
    // Another touch while hidden restarts the wait but not the animation.
    if (!hidden())
        _graphic->setAnimation(_hideAnimationID);
    _timeSinceContact = 0;
}

bool SnailBehavior::isUpright() const {
    // The remainder folds full turns into -PI to PI, so a rotation of 6.2 counts as about -0.08.
    return std::abs(std::remainder(gameObject()->rotation(), 2 * PI)) < _unhideMaxRotation;
}

} // namespace tolva
