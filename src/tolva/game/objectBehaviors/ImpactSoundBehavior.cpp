/*
 * Plays a sound when a new contact of the body passes the tests in `onContact`: group, speed and
 * the limit on repeats. The volume comes from the distance between this object and a listener
 * object.
 */
#include "tolva/game/objectBehaviors/ImpactSoundBehavior.h"

#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"

namespace tolva {

void ImpactSoundBehavior::configure(const Value& configuration) {
    _impactSound = kiv::ResourceManager::getSound(configuration.get<std::string>("impactSound"));
    _minImpactSoundSpeed = configuration.get("minImpactSoundSpeed", 0);
    _ignoreContactGroup = configuration.get("ignoreContactGroup", 0u);
    _minSoundInterval = configuration.get("minSoundInterval", 0.0);
    _distanceVolumeObjectID = configuration.find<std::string>("distanceVolumeObject");
    _minVolumeDistance = configuration.get("minVolumeDistance", 0);
    _maxVolumeDistance = configuration.get("maxVolumeDistance", 0);
}

void ImpactSoundBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    _distanceVolumeObject = sceneGraph()->getObject(_distanceVolumeObjectID);
    // A time left from an earlier activation could hold back the first knock.
    _lastSoundTime.reset();
    listenForContacts();
}

void ImpactSoundBehavior::onContact(const kiv::Contact& contact) {
    if (!contact.isNew || isWithGroup(contact, _ignoreContactGroup) || !isHardEnough(contact) || !maySound())
        return;

    // A knock that is too far away to hear starts the interval all the same.
    _lastSoundTime = levelTime();
    kiv::SoundManager::playSoundEffect(_impactSound, volume());
}

bool ImpactSoundBehavior::isHardEnough(const kiv::Contact& contact) const {
    // The difference of the velocities counts, so two bodies moving fast side by side have a low
    // impact speed.
    return (contact.otherShape.velocity - contact.shape.velocity).length() >= _minImpactSoundSpeed;
}

bool ImpactSoundBehavior::maySound() const {
    // Without an interval, a knock waits until the sound has stopped playing.
    if (_minSoundInterval <= 0)
        return !kiv::SoundManager::soundIsPlaying(_impactSound);
    return !_lastSoundTime || levelTime() - *_lastSoundTime > _minSoundInterval;
}

double ImpactSoundBehavior::volume() const {
    const auto listener = _distanceVolumeObject.lock();
    if (_minVolumeDistance <= 0 || !listener)
        return 1;

    const double distance = (listener->position() - gameObject()->position()).length();
    // Equal distances would make the formula below divide by zero, so the sound is cut off sharply
    // at that distance.
    if (_minVolumeDistance == _maxVolumeDistance)
        return distance < _minVolumeDistance ? 1 : 0;
    // With a minimum-volume distance of 500 and a maximum-volume distance of 100, a listener 300
    // away gives (500 - 300) / 400 = 0.5. The clamp covers nearer and farther ones.
    return std::clamp((_minVolumeDistance - distance) / (_minVolumeDistance - _maxVolumeDistance), 0.0, 1.0);
}

} // namespace tolva
