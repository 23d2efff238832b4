/*
 * Takes a platform through four statuses: a landing from above starts the crumbling, and a clock
 * in `update` then makes it fall and at last dissipate. `enter` sets the status, clears the clock
 * and fits the body, while `restoreState` also brings the animation, the dust and the contact
 * listener into line. Activation ends by restoring, so a saved platform resumes in its status.
 */
#include "tolva/game/objectBehaviors/platforms/CrumblingPlatformBehavior.h"

#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "platform/system/Environment.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

void CrumblingPlatformBehavior::configure(const Value& configuration) {
    _crumbleContactGroup = configuration.get<unsigned>("crumbleContactGroup");
    _crumbleDelay = configuration.get<double>("crumbleDelay");
    _dissipateDelay = configuration.get<double>("dissipateDelay");
    _maxAngularVelocity = configuration.get<double>("maxAngularVelocity");
    _particleSpawnBounds = configuration.get<Rectangle>("particleSpawnBounds");
    _crumbleSound = kiv::ResourceManager::getSound(configuration.get<std::string>("crumbleSound"));
    _particleEffectType = requireEffectType(configuration.get<std::string>("particleEffect"));
}

void CrumblingPlatformBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    _graphic = requireFirstAnimation(*gameObject());
    restoreState(state);
}

void CrumblingPlatformBehavior::deactivate() {
    _particleEffect.reset();
    _graphic.reset();
    // Must come before the base lets go of the body, which is made static and solid again.
    if (body())
        fitBodyTo(Status::Normal);
    BodyBehaviorBase::deactivate();
}

Value CrumblingPlatformBehavior::getState() const {
    return ValueMap{{"status", _status}, {"crumbleTimeElapsed", _stateTimeElapsed}};
}

void CrumblingPlatformBehavior::restoreState(const Value& state) {
    removeDust();
    stopListeningForContacts();
    enter(state.get("status", Status::Normal));
    // Comes after `enter`, which clears the clock.
    _stateTimeElapsed = state.get("crumbleTimeElapsed", 0.0);

    switch (_status) {
    case Status::Normal:
        _graphic->stop();
        listenForContacts();
        break;
    case Status::Crumbling:
        showCrumbling();
        break;
    case Status::Falling:
    case Status::Dissipated:
        _graphic->stop();
        _graphic->setCurrentFrame(_graphic->totalFrames() - 1);
        break;
    }
}

void CrumblingPlatformBehavior::update(double frameTime) {
    if (_status != Status::Crumbling && _status != Status::Falling)
        return;

    _stateTimeElapsed += frameTime;
    // With a delay of 0.5 and frames of 0.2, the clock reads 0.2, 0.4 and 0.6, so the third update
    // starts the fall. The next delay then counts from 0.
    if (_status == Status::Crumbling && _stateTimeElapsed >= _crumbleDelay) {
        enter(Status::Falling);
        // A random 0.25 gives a factor of 0.5 and 0.75 gives -0.5, so the platform may spin either
        // way.
        body()->setAngularVelocity((1 - 2 * randomReal()) * _maxAngularVelocity);
    } else if (_status == Status::Falling && _stateTimeElapsed >= _dissipateDelay) {
        enter(Status::Dissipated);
    }
}

void CrumblingPlatformBehavior::onContact(const kiv::Contact& contact) {
    if (_status != Status::Normal || !isLandingOnTop(contact))
        return;

    stopListeningForContacts();
    // `enter` is not needed: the clock has not run in `Normal`, and the body is static in both
    // statuses.
    _status = Status::Crumbling;
    kiv::SoundManager::playSoundEffect(_crumbleSound);
    showCrumbling();
}

bool CrumblingPlatformBehavior::isLandingOnTop(const kiv::Contact& contact) const {
    const kiv::ContactShape& other = contact.otherShape;
    // A normal of (0.3, 0.95) counts as vertical and (0.9, 0.4) as a side hit. The contact must
    // also lie at a smaller y than the centre of the body's bounds.
    return isWithGroup(contact, _crumbleContactGroup) && !other.shape->isSensor() &&
           !other.body()->isStatic() && std::abs(contact.normal.y) > std::abs(contact.normal.x) &&
           contact.point.y < body()->getBoundingBox().center().y;
}

void CrumblingPlatformBehavior::showCrumbling() {
    _graphic->play();
    _particleEffect = sceneGraph()->createEffect(
        _particleEffectType, gameObject()->x(), gameObject()->y(),
        ValueMap{{"duration", _crumbleDelay}, {"particleSpawnBounds", _particleSpawnBounds}});
}

void CrumblingPlatformBehavior::removeDust() {
    // The effect may have gone by itself, and then there is nothing to remove.
    if (const auto effect = _particleEffect.lock())
        sceneGraph()->removeEffect(*effect);
    _particleEffect.reset();
}

void CrumblingPlatformBehavior::enter(Status status) {
    _status = status;
    _stateTimeElapsed = 0;
    fitBodyTo(status);
}

void CrumblingPlatformBehavior::fitBodyTo(Status status) {
    // A falling body is left to the physics. Once dissipated it stays movable, but as a sensor it
    // no longer blocks anything.
    body()->setIsStatic(status == Status::Normal || status == Status::Crumbling);
    for (const auto& shape : body()->shapes())
        shape->setIsSensor(status == Status::Dissipated);
}

} // namespace tolva
