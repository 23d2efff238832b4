/*
 * Answers each new contact from the configured groups by playing the animation, and adds a sound
 * unless the last one was too recent.
 */
#include "tolva/game/objectBehaviors/platforms/TrampolineBehavior.h"

#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

void TrampolineBehavior::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("graphic");
    _bouncingObjectsTag = configuration.get<unsigned>("bouncingObjectsTag");
    _bounceSound = kiv::ResourceManager::getSound(configuration.get<std::string>("bounceSound"));
    _minBounceSoundInterval = configuration.get<double>("minBounceSoundInterval");
}

void TrampolineBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    // Forgetting the last sound lets the first bounce after activation be heard whatever the
    // interval.
    _lastBounceSoundTime.reset();
    _graphic = requireGraphic<kiv::AnimationGraphic>(*gameObject(), _graphicID);
    _graphic->stop();
    listenForContacts();
}

void TrampolineBehavior::deactivate() {
    _graphic.reset();
    BodyBehaviorBase::deactivate();
}

void TrampolineBehavior::onContact(const kiv::Contact& contact) {
    // Contacts that merely continue are ignored, or an object resting on top would keep setting
    // off the animation.
    if (!contact.isNew || !isWithGroup(contact, _bouncingObjectsTag))
        return;

    _graphic->play();
    // Only a sound that is played moves the time on. With an interval of 0.5 s, bounces at 1.0,
    // 1.3 and 1.6 sound at 1.0 and 1.6.
    if (!_lastBounceSoundTime || levelTime() - *_lastBounceSoundTime > _minBounceSoundInterval) {
        _lastBounceSoundTime = levelTime();
        kiv::SoundManager::playSoundEffect(_bounceSound);
    }
}

} // namespace tolva
