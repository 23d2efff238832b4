/*
 * Hangs the object's body on an axle and plays a sound when its spin rises to a minimum speed.
 * Activation builds the axle and the joint, deactivation removes them, and in between wind adds
 * spin that the update then measures.
 */
#include "tolva/game/objectBehaviors/props/WindMillBehavior.h"

#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/joints/ISpinJoint.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "tolva/game/objectBehaviors/Axle.h"

#include <utility>

namespace tolva {

namespace {

constexpr double AXIS_RADIUS = 10;

} // namespace

void WindMillBehavior::configure(const Value& configuration) {
    _jointPosition = configuration.get<Point>("jointPosition");
    _windSpinMultiplier = configuration.get<double>("windSpinMultiplier");
    _spinSound = kiv::ResourceManager::getSound(configuration.get<std::string>("spinSound"));
    _spinSoundMinSpeed = configuration.get<double>("spinSoundMinSpeed");
}

void WindMillBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    _spinSoundMinSpeedExceeded = false;
    createJoint();
}

void WindMillBehavior::deactivate() {
    // The joint goes before the axle body that it holds. Each member is emptied as it is read, so
    // a repeated call finds nothing left to remove.
    if (const auto joint = std::exchange(_joint, nullptr))
        physics().removeJoint(*joint);
    if (const auto axis = std::exchange(_axisBody, nullptr))
        physics().removeBody(*axis);
    BodyBehaviorBase::deactivate();
}

void WindMillBehavior::createJoint() {
    // The axle is placed in the scene, while the anchor below takes the offset alone: an object at
    // (100, 50) with a joint position of (0, -20) gets its axle at (100, 30).
    _axisBody = addAxle(physics(), gameObject()->position() + _jointPosition, AXIS_RADIUS);
    _joint = physics().createJoint<kiv::ISpinJoint>();
    _joint->setBody1(body());
    _joint->setBody2(_axisBody);
    _joint->setAnchor1(_jointPosition);
    physics().addJoint(*_joint);
}

void WindMillBehavior::update(double) {
    const bool fast = std::abs(body()->angularVelocity()) >= _spinSoundMinSpeed;
    // Only the crossing plays the sound: with a minimum of 3, speeds of 2, 3, 4, 2, 3 play it
    // twice, and a turn the other way counts alike.
    if (fast && !_spinSoundMinSpeedExceeded)
        kiv::SoundManager::playSoundEffect(_spinSound);
    _spinSoundMinSpeedExceeded = fast;
}

void WindMillBehavior::blow(double, double windSpeed) {
    body()->spin(windSpeed * _windSpinMultiplier);
}

} // namespace tolva
