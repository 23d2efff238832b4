/*
 * Lets a physics body drift by random changes to its spin and sideways acceleration, and pushes it
 * along when the player touches it. Contacts reported between updates set a ground flag, which the
 * next update reads and clears. Where a longest duration is configured, the leaf then fades and
 * removes itself.
 */
#include "tolva/game/objectBehaviors/props/LeafBehavior.h"

#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "kiv/ui/ColorUtility.h"
#include "platform/system/Environment.h"

namespace tolva {

namespace {

/// One step of a random walk that stays within ± `limit`.
double wander(double value, double maxStep, double limit) {
    // The draw becomes a factor between -1 and 1. From 4 with a step of 2 and a limit of 5, a
    // factor of 1 gives 6, which is cut to 5.
    return std::clamp(value + (1 - 2 * randomReal()) * maxStep, -limit, limit);
}

} // namespace

void LeafBehavior::configure(const Value& configuration) {
    _playerContactGroup = configuration.get<unsigned>("playerContactGroup");
    _playerVelocityMultiplier = configuration.get<double>("playerVelocityMultiplier");
    _maxSpeed = configuration.get<int>("maxSpeed");
    _jerk = configuration.get<int>("jerk");
    _maxAcceleration = configuration.get<int>("maxAcceleration");
    _angularAcceleration = configuration.get<int>("angularAcceleration");
    _maxAngularVelocity = configuration.get<double>("maxAngularVelocity");
    _colorTransform1 = configuration.get<ColorTransform>("colorTransform1");
    _colorTransform2 = configuration.get<ColorTransform>("colorTransform2");
    _maxDuration = configuration.find<double>("maxDuration");
    _fadeDuration = configuration.get("fadeDuration", 0.0);
    if (const auto sound = configuration.find<std::string>("impactSound"))
        _impactSound = kiv::ResourceManager::getSound(*sound);
}

void LeafBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    listenForContacts();
    _contactingGround = false;
    _accelerationX = 0;
    _duration = 0;
    gameObject()->setColorTransform(
        kiv::ColorUtility::lerpColorTransform(_colorTransform1, _colorTransform2, randomReal()));
}

void LeafBehavior::update(double frameTime) {
    if (_maxDuration)
        age(frameTime);

    if (_contactingGround)
        _accelerationX = 0;
    else
        flutter(frameTime);
    // A leaf at rest has to be reported as touching the ground again before the next update, or it
    // starts to flutter.
    _contactingGround = false;
}

// With a duration of 10 and a fade of 2, the leaf is at half alpha at 11 and gone at 12. Without a
// fade the removal comes first, so the division by zero is not reached.
void LeafBehavior::age(double frameTime) {
    _duration += frameTime;
    if (_duration <= *_maxDuration)
        return;

    if (_duration >= *_maxDuration + _fadeDuration) {
        sceneGraph()->removeObject(*gameObject());
        return;
    }
    // Starts from the present tint, so the random colour from activate() survives the fade.
    ColorTransform tint = gameObject()->colorTransform().value_or(ColorTransform());
    tint.alphaMultiplier = 1 - (_duration - *_maxDuration) / _fadeDuration;
    gameObject()->setColorTransform(tint);
}

void LeafBehavior::flutter(double frameTime) {
    body()->setAngularVelocity(
        wander(body()->angularVelocity(), _angularAcceleration * frameTime, _maxAngularVelocity));
    _accelerationX = wander(_accelerationX, _jerk * frameTime, _maxAcceleration);
    push(_accelerationX * frameTime);
}

// The limit holds for the whole velocity, so a strong push also slows the fall: (60, 40) at a
// limit of 50 becomes about (41.6, 27.7).
void LeafBehavior::push(double velocityX) {
    const Point velocity = body()->velocity() + Point{velocityX, 0};
    body()->setVelocity(velocity.length() > _maxSpeed ? velocity.normalized(_maxSpeed) : velocity);
}

void LeafBehavior::onContact(const kiv::Contact& contact) {
    const kiv::IPhysicsBody& other = *contact.otherShape.body();
    if (isWithGroup(contact, _playerContactGroup)) {
        // Applied at every reported contact, while the sound needs a new one.
        push(other.velocity().x * _playerVelocityMultiplier);
        if (contact.isNew && _impactSound && !kiv::SoundManager::soundIsPlaying(_impactSound))
            kiv::SoundManager::playSoundEffect(_impactSound);
    } else if (other.isStatic() && std::abs(contact.normal.y) > std::abs(contact.normal.x)) {
        // Set only for static bodies whose surface is nearer to level than to upright, so a leaf
        // that brushes a wall flutters on.
        _contactingGround = true;
    }
}

} // namespace tolva
