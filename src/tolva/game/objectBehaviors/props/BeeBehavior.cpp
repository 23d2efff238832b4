/*
 * Steers a sound source around a point and lets a hit on the hive send it after the one who made
 * it. Each update moves the bee by its velocity, then turns it a little towards its goal and
 * computes the velocity anew. Whether an attack is set decides the goal, the speed, the turning
 * and the loudness together. The tie to the hive is a listener on the hive itself or, while only
 * its id is known, on the scene graph.
 */
#include "tolva/game/objectBehaviors/props/BeeBehavior.h"

#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/math/MathUtility.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "platform/audio/Sound.h"
#include "platform/system/Environment.h"
#include "tolva/game/events/ImpactEvent.h"

#include <utility>

namespace tolva {

using kiv::SceneGraphObjectEvent;

void BeeBehavior::configure(const Value& configuration) {
    _flying = {.speed = configuration.get<int>("speed"),
               .turnSpeed = configuration.get<double>("turnSpeed"),
               .volume = configuration.get<double>("maxSoundVolume")};
    _attacking = {.speed = configuration.get<int>("attackSpeed"),
                  .turnSpeed = configuration.get<double>("attackTurnSpeed"),
                  .volume = configuration.get<double>("maxAttackingSoundVolume")};
    _minAttackDuration = configuration.get<double>("minAttackDuration");
    _maxAttackDuration = configuration.get<double>("maxAttackDuration");
    _sound = kiv::ResourceManager::getSound(configuration.get<std::string>("sound"));
    _soundTargetObjectID = configuration.get<std::string>("soundTargetObject");
    _minSoundDistance = configuration.get<int>("minSoundDistance");
    _maxSoundDistance = configuration.get<int>("maxSoundDistance");
    _maxSoundVolumeChangeRate = configuration.get<double>("maxSoundVolumeChangeRate");
}

void BeeBehavior::activate(const Value& state) {
    GameObjectBehaviorBase::activate(state);
    // The attack is cleared before the velocity and the sound are set up, because both read
    // mood().
    _attack.reset();
    _statusTime = 0;
    updateVelocity();
    // The listener has to be found before startSound(), which takes its first volume from the
    // distance to it.
    _soundTargetObject = sceneGraph()->getObject(_soundTargetObjectID);
    startSound();
    restoreState(state);
}

void BeeBehavior::deactivate() {
    _soundTargetObject.reset();
    kiv::SoundManager::stopSoundEffect(std::exchange(_soundPlayback, nullptr));
    unbind();
    GameObjectBehaviorBase::deactivate();
}

Value BeeBehavior::getState() const {
    return ValueMap{{"hiveID", _hiveID}, {"hivePosition", _hivePosition}};
}

void BeeBehavior::restoreState(const Value& state) {
    _hivePosition = state.get<Point>("hivePosition");
    auto hive = state.get<std::shared_ptr<kiv::GameObject>>("hive");
    _hiveID = hive ? hive->id() : state.find<std::string>("hiveID");
    if (_hiveID == "")
        _hiveID.reset();
    // A hive hands itself to the bees it lets out, but a saved bee has only the id. If that object
    // is not in the scene yet, bindTo() waits for it.
    if (!hive && _hiveID)
        hive = sceneGraph()->getObject(_hiveID);
    bindTo(hive);
}

void BeeBehavior::update(double frameTime) {
    _statusTime += frameTime;
    updateSoundVolume(frameTime);
    gameObject()->setPosition(gameObject()->position() + _velocity * frameTime);

    const auto target = _attack ? _attack->target.lock() : nullptr;
    // With the target gone the bee already turns back to the hive in this frame, and the attack is
    // ended just below.
    turnTowards(target ? target->position() + _attack->offset : _hivePosition, frameTime);
    if (_attack && (!target || _statusTime >= _attack->duration)) {
        _attack.reset();
        _statusTime = 0;
    }
}

void BeeBehavior::updateVelocity() {
    const double heading = gameObject()->rotation() + PI / 2;
    _velocity = Point{std::cos(heading), std::sin(heading)} * mood().speed;
}

// The sign of the cross product tells the side. With the goal 10 to the right, away is (-10, 0);
// flying down at (0, 50) gives -500, so the rotation shrinks and the bee swings right. A goal dead
// ahead gives 0 and still turns it, so it does not settle on a straight line.
void BeeBehavior::turnTowards(Point goal, double frameTime) {
    const Point away = gameObject()->position() - goal;
    const bool clockwise = away.x * _velocity.y - away.y * _velocity.x >= 0;
    // The random share of the turn makes it wobble.
    const double turn = mood().turnSpeed * frameTime * randomReal();
    gameObject()->setRotation(gameObject()->rotation() + (clockwise ? turn : -turn));
    updateVelocity();
}

void BeeBehavior::startSound() {
    // Drawn even in silence, so that muting does not change the course of the game.
    const double phase = randomReal();
    _soundPlayback = kiv::SoundManager::playSoundEffect(_sound, 1, 0);
    if (!_soundPlayback)
        return;
    _soundPlayback->setVolume(targetVolume());
    // A random starting point keeps bees that appear together from buzzing in step.
    _soundPlayback->setCurrentPosition(phase * _sound->length() / 1000);
}

// Falls off evenly between the two distances: with 100, 300 and a volume of 0.8, a listener at 200
// hears 0.4. The two early returns also cover equal distances, so the division never meets zero.
double BeeBehavior::targetVolume() const {
    const auto listener = _soundTargetObject.lock();
    if (!listener)
        return 0;

    const double distance = (listener->position() - gameObject()->position()).length();
    if (distance >= _maxSoundDistance)
        return 0;
    if (distance <= _minSoundDistance)
        return mood().volume;
    return mood().volume * (_maxSoundDistance - distance) / (_maxSoundDistance - _minSoundDistance);
}

void BeeBehavior::updateSoundVolume(double frameTime) {
    if (!_soundPlayback)
        return;
    const double volume = _soundPlayback->volume();
    const double step = _maxSoundVolumeChangeRate * frameTime;
    _soundPlayback->setVolume(std::clamp(targetVolume(), volume - step, volume + step));
}

// Drops the old listeners first, so the bee never listens to two hives or reacts twice to one hit.
void BeeBehavior::bindTo(const std::shared_ptr<kiv::GameObject>& hive) {
    unbind();
    _hive = hive;
    if (hive) {
        hive->addEventListener(ImpactEvent::IMPACTED, this, &BeeBehavior::onHiveImpacted);
        hive->addEventListener(SceneGraphObjectEvent::REMOVED_FROM_SCENE_GRAPH, this,
                               &BeeBehavior::onHiveRemovedFromSceneGraph);
    } else if (_hiveID) {
        sceneGraph()->addEventListener(SceneGraphObjectEvent::OBJECT_ADDED, this,
                                       &BeeBehavior::onSceneGraphObjectAdded);
    }
}

void BeeBehavior::unbind() {
    if (sceneGraph())
        sceneGraph()->removeEventListeners(this);
    if (const auto hive = std::exchange(_hive, nullptr).lock())
        hive->removeEventListeners(this);
}

// A further hit during an attack replaces the target and starts the time again. The offset is
// measured once: a position of (50, 100) with its middle at (50, 70) gives (0, -30) for the whole
// chase.
void BeeBehavior::onHiveImpacted(const ImpactEvent& event) {
    if (!event.source)
        return;
    _statusTime = 0;
    _attack = Attack{.target = event.source,
                     .offset = event.source->getBounds().center() - event.source->position(),
                     .duration = kiv::MathUtility::randomFloat(_minAttackDuration, _maxAttackDuration)};
}

// The hive's position is kept, so the bee goes on circling the same place while it waits for the
// id to return.
void BeeBehavior::onHiveRemovedFromSceneGraph() {
    if (active())
        bindTo(nullptr);
}

void BeeBehavior::onSceneGraphObjectAdded(const SceneGraphObjectEvent& event) {
    kiv::GameObject* object = event.gameObject();
    if (active() && object && object->id() == _hiveID)
        bindTo(share(object));
}

} // namespace tolva
