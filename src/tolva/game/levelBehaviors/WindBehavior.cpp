/*
 * Pushes objects with the configured tag sideways and makes the wind heard. Scene graph events
 * fill and empty two lists: objects with their own wind behaviour are told of the wind, and others
 * are pushed through their physics body. Each update moves the speed table along with the view,
 * serves both lists, then lets the sound follow the wind at the view's centre.
 */
#include "tolva/game/levelBehaviors/WindBehavior.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/game/physics/IPhysicsBody.h"
#include "kiv/media/SoundManager.h"
#include "kiv/media/SoundPlayback.h"
#include "kiv/resources/ResourceManager.h"
#include "tolva/game/objectBehaviors/IBlownObjectBehavior.h"

#include <utility>

namespace tolva {

namespace {

using kiv::SceneGraphObjectEvent;
using kiv::SoundManager;

/// A body that appears in the wind gets this many seconds' push at once, so that it arrives in flight.
constexpr double JOINING_PUSH_TIME = 1;
constexpr double SOUND_FADE_OUT_TIME = 1;
constexpr int ENDLESS = 0;

} // namespace

void WindBehavior::configure(const Value& configuration) {
    _blownObjectsTag = configuration.get("blownObjectsTag", 0u);
    _windSpeeds = HeightTable(configuration["windSpeeds"], "speed");
    _windAccelerationMultiplier = configuration.get<double>("windAccelerationMultiplier");
    _windSound = kiv::ResourceManager::getSound(configuration.get<std::string>("windSound"));
    _soundVolumeChangeSpeed = configuration.get<double>("soundVolumeChangeSpeed");
    _maxSoundVolumeWindSpeed = configuration.get<int>("maxSoundVolumeWindSpeed");
}

void WindBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    // Objects already in the scene graph are not looked up here, so this has to be active before
    // they are added.
    sceneGraph()->addEventListener(SceneGraphObjectEvent::OBJECT_ADDED, this, &WindBehavior::onObjectAdded);
    sceneGraph()->addEventListener(SceneGraphObjectEvent::OBJECT_REMOVED, this,
                                   &WindBehavior::onObjectRemoved);
}

void WindBehavior::deactivate() {
    stopSound(0);
    sceneGraph()->removeEventListeners(this);
    _blownPhysicsBehaviors.clear();
    _blownObjectBehaviors.clear();
    LevelBehaviorBase::deactivate();
}

void WindBehavior::onObjectAdded(SceneGraphObjectEvent& event) {
    const kiv::GameObject* object = event.gameObject();
    if (!object || !object->hasAnyTag(_blownObjectsTag))
        return;

    const auto windAware = object->getAllBehaviorsByType<IBlownObjectBehavior>(false);
    // Plain pointers are stored, which keep nothing alive, so `onObjectRemoved` has to take the
    // entries out before the object goes.
    for (const auto& behavior : windAware)
        _blownObjectBehaviors.push_back({object, behavior.get()});

    // An object that handles the wind itself gets no push, or it would be moved twice.
    if (const auto physics =
            windAware.empty() ? object->getBehaviorByType<kiv::IPhysicsBehavior>() : nullptr) {
        _blownPhysicsBehaviors.push_back({object, physics.get()});
        // With a multiplier of 0.5 and a speed of 10 this adds 5 at once, where a frame of 0.02
        // seconds adds 0.1.
        push(*physics->body(), JOINING_PUSH_TIME);
    }
}

void WindBehavior::onObjectRemoved(SceneGraphObjectEvent& event) {
    const auto isLeaving = [&](const auto& blown) { return blown.object == event.object; };
    std::erase_if(_blownPhysicsBehaviors, isLeaving);
    std::erase_if(_blownObjectBehaviors, isLeaving);
}

void WindBehavior::update(double frameTime) {
    const Rectangle view = sceneGraph()->camera()->viewPort();
    _windSpeeds.follow(view.top());

    for (const auto& [object, physics] : _blownPhysicsBehaviors) {
        if (physics->active())
            push(*physics->body(), frameTime);
    }
    // By index, because a behaviour may answer by creating objects.
    for (std::size_t index = 0; index < _blownObjectBehaviors.size(); ++index) {
        // Copied out of the list, since objects created inside `blow` can make it grow and move
        // its entries. The size is read anew each time round, so new entries get their turn in
        // this same update.
        const auto [object, behavior] = _blownObjectBehaviors[index];
        const double speed = getWindSpeed(object->y());
        if (speed != 0 && behavior->active())
            behavior->blow(_windAccelerationMultiplier * speed * frameTime, speed);
    }
    updateSound(getWindSpeed(view.center().y), frameTime);
}

void WindBehavior::push(kiv::IPhysicsBody& body, double seconds) const {
    const double speed = getWindSpeed(body.position().y);
    // A body that already keeps up with the wind is left alone, so the push does not build up
    // speed without end.
    if (lagsBehindWind(body.velocity().x, speed))
        body.accelerate(_windAccelerationMultiplier * speed * seconds, 0);
}

void WindBehavior::updateSound(double windSpeed, double frameTime) {
    forgetSilencedSound();
    const double target = std::abs(windSpeed) / _maxSoundVolumeWindSpeed;
    const double step = _soundVolumeChangeSpeed * frameTime;
    const double previous = _windSoundPlayback ? _windSoundPlayback->volume() : 0;
    // Moves towards the target by at most one step: from 0.4 with a step of 0.1 and a target of
    // 0.8 it gives 0.5. From 0.05 towards 0 it gives exactly 0, not -0.05, which the test for 0
    // below relies on.
    const double volume = std::clamp(target, previous - step, previous + step);

    if (_windSoundPlayback)
        _windSoundPlayback->setVolume(volume);
    else if (volume > 0)
        _windSoundPlayback = SoundManager::playSoundEffect(_windSound, volume, ENDLESS);

    if (volume == 0)
        stopSound(SOUND_FADE_OUT_TIME);
}

/// Muting ends every sound unannounced. Forgetting ours lets it start again afterwards.
void WindBehavior::forgetSilencedSound() {
    if (_windSoundPlayback && !SoundManager::soundIsPlaying(_windSound))
        _windSoundPlayback.reset();
}

void WindBehavior::stopSound(double fadeTime) {
    // Forgotten at once, even while it fades, so a wind that rises meanwhile starts a new
    // playback.
    if (_windSoundPlayback)
        SoundManager::stopSoundEffect(std::exchange(_windSoundPlayback, nullptr), fadeTime);
}

} // namespace tolva
