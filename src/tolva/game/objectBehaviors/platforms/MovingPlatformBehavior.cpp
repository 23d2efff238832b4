/*
 * Carries a body round a loop by giving it a constant velocity for each leg and setting its exact
 * position only at the way points. Restoring the state reads the loop, then either parks the
 * platform or starts it at the place that the level's clock gives. A parked platform waits for a
 * contact or for another platform, which may be in the scene, known only from its stored state, or
 * yet to arrive. Whatever the trigger, start removes the listeners and then sends the event that
 * other waiting platforms listen for.
 */
#include "tolva/game/objectBehaviors/platforms/MovingPlatformBehavior.h"

#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/graphics/PointBounds.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "tolva/game/events/MovementEvent.h"
#include "tolva/game/levelBehaviors/LoadObjectsBehavior.h"

namespace tolva {

using kiv::SceneGraphObjectEvent;

void MovingPlatformBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    restoreState(state);
}

// Clearing the way points means that the next activation must bring its own in the state, or
// readWayPoints throws.
void MovingPlatformBehavior::deactivate() {
    disarmTriggers();
    _wayPoints.clear();
    BodyBehaviorBase::deactivate();
}

Value MovingPlatformBehavior::getState() const {
    ValueArray wayPoints;
    for (const WayPoint& wayPoint : _wayPoints) {
        // Offsets are taken from the origin and not from the object, which has moved since the way
        // points were read. readWayPoints adds the origin back.
        const Point offset = wayPoint.position - _origin;
        wayPoints.push_back(ValueMap{{"time", wayPoint.duration()}, {"x", offset.x}, {"y", offset.y}});
    }
    // A platform that waits for this one may read `started` and `startTime` from the stored state
    // while this object is out of the scene, so renaming either key breaks findStartObject too.
    return ValueMap{
        {"startTimeOffset", _startTimeOffset},
        {"wayPoints", std::move(wayPoints)},
        {"origin", _origin},
        {"startContactGroup", _startContactGroup},
        {"started", _started},
        {"startTime", _startTime},
        {"startObjectID", _startObjectID},
    };
}

void MovingPlatformBehavior::restoreState(const Value& state) {
    _startContactGroup = state.get("startContactGroup", 0u);
    _startObjectID = state.find<std::string>("startObjectID");
    _startTime = state.get("startTime", std::numeric_limits<double>::quiet_NaN());
    _startTimeOffset = state.get("startTimeOffset", 0.0);
    // Without a saved origin, the place where the object stands becomes the origin. It has to be
    // set before readWayPoints, which builds world positions from it.
    _origin = state.get("origin", gameObject()->position());
    readWayPoints(state);

    if (isTriggered() && !state.get("started", false))
        stop();
    else
        start(getElapsedTime());
}

void MovingPlatformBehavior::readWayPoints(const Value& state) {
    // A state without the entry keeps the way points already read; only an empty list after that
    // is an error.
    if (const auto entries = state.find<ValueArray>("wayPoints")) {
        _wayPoints.clear();
        double loopTime = 0;
        for (const Value& entry : *entries) {
            const auto time = entry.get<double>("time");
            // Written as a negation so that NaN is refused as well. A duration of zero would lead
            // to a division by zero in updatePositionAndVelocity.
            if (!(time > 0))
                throw Error("Way point time must be greater than 0");
            const Point offset{entry.get<double>("x"), entry.get<double>("y")};
            // The windows join without gaps: times of 2 and 3 seconds give 0 to 2 and 2 to 5, so
            // the last end time is the length of the round. The last way point's time is spent on
            // the way back to the first.
            _wayPoints.push_back({loopTime, loopTime + time, _origin + offset});
            loopTime += time;
        }
    }
    if (_wayPoints.empty())
        throw Error("Way points not set");
}

double MovingPlatformBehavior::getElapsedTime(double base) const {
    // With a round of 5 seconds and an offset of 1, level time 13 gives 2. With an offset of 3,
    // level time 1 gives -2, which the next step turns into 3.
    double elapsed = std::fmod(levelTime() - base - _startTimeOffset, cycleDuration());
    if (elapsed < 0)
        elapsed += cycleDuration();
    // A tiny negative remainder rounds up to a whole round.
    return elapsed < cycleDuration() ? elapsed : 0;
}

Rectangle MovingPlatformBehavior::getWayPointBounds() const {
    kiv::PointBounds bounds;
    for (const WayPoint& wayPoint : _wayPoints)
        bounds.add(wayPoint.position);
    return bounds.box();
}

void MovingPlatformBehavior::start(double elapsed) {
    // Disarming comes first, so that neither a contact nor the other platform can start it a
    // second time.
    disarmTriggers();
    _started = true;
    _startTime = levelTime();
    _cycleElapsedTime = elapsed;

    // Finds the first way point whose end lies after `elapsed`. With ends at 2 and 5, exactly 2
    // seconds already belongs to the second way point.
    const auto current = std::ranges::upper_bound(_wayPoints, elapsed, {}, &WayPoint::endTime);
    _currentWayPointIndex = current == _wayPoints.end() ? 0 : current - _wayPoints.begin();
    updatePositionAndVelocity();
    gameObject()->dispatchEvent(MovementEvent(MovementEvent::STARTED));
}

void MovingPlatformBehavior::stop() {
    disarmTriggers();
    _started = false;
    _cycleElapsedTime = 0;
    _currentWayPointIndex = 0;
    // With `_started` false this gives zero velocity and puts the body exactly on the first way
    // point.
    updatePositionAndVelocity();

    if (_startObjectID)
        findStartObject();
    // findStartObject may have started the platform at once, in which case listening for contacts
    // would arm a trigger that start has just removed.
    if (!_started && _startContactGroup != 0)
        listenForContacts();
}

void MovingPlatformBehavior::update(double frameTime) {
    if (!_started)
        return;

    // Between way points the physics world moves the body by its velocity.
    _cycleElapsedTime += frameTime;
    if (_cycleElapsedTime < _wayPoints[_currentWayPointIndex].endTime)
        return;

    if (++_currentWayPointIndex == _wayPoints.size()) {
        _currentWayPointIndex = 0;
        // The remainder is kept so that no time is lost at the seam: 5.1 seconds in a round of 5
        // becomes 0.1.
        _cycleElapsedTime = std::fmod(_cycleElapsedTime, cycleDuration());
    }
    updatePositionAndVelocity();
}

Point MovingPlatformBehavior::positionAfter(double seconds) const {
    // Looks ahead without changing the platform. With windows 0 to 2 and 2 to 5, being at 4 and
    // asking for 2 seconds more gives 1, halfway along the first leg.
    const double elapsed = std::fmod(_cycleElapsedTime + seconds, cycleDuration());
    const auto current = std::ranges::upper_bound(_wayPoints, elapsed, {}, &WayPoint::endTime);
    const WayPoint& next = current + 1 == _wayPoints.end() ? _wayPoints.front() : current[1];
    return current->position +
           (next.position - current->position) * ((elapsed - current->startTime) / current->duration());
}

void MovingPlatformBehavior::updatePositionAndVelocity() {
    const WayPoint& current = _wayPoints[_currentWayPointIndex];
    const WayPoint& next = _wayPoints[(_currentWayPointIndex + 1) % _wayPoints.size()];
    const Point way = _started ? next.position - current.position : Point();
    const double progress = (_cycleElapsedTime - current.startTime) / current.duration();

    // Time past the way point counts as progress: reaching a leg of 2 seconds 0.1 late places the
    // platform 5% along it. Setting the position here also removes whatever drift the body
    // gathered on the leg before.
    gameObject()->setPosition(current.position + way * progress);
    body()->setPosition(gameObject()->position());
    body()->setVelocity(way / current.duration());
}

// Tries the live object first, then its stored state, and waits only when neither shows that it
// has started. Call it only with a start object ID, since storedStartObjectState dereferences it.
void MovingPlatformBehavior::findStartObject() {
    if (const auto object = sceneGraph()->getObject(_startObjectID))
        initStartObject(*object);
    else if (const Value stored = storedStartObjectState(); stored.get("started", false))
        start(getElapsedTime(stored.get("startTime", 0.0)));
    else
        waitForStartObject();
}

Value MovingPlatformBehavior::storedStartObjectState() const {
    // Every moving type gives this behaviour the same id.
    const auto streaming = level()->getBehaviorByType<LoadObjectsBehavior>();
    // The empty value returned without streaming reads as not started, so the caller goes on to
    // wait.
    return streaming ? streaming->getObjectState(*_startObjectID)["behaviors"][id()] : Value();
}

void MovingPlatformBehavior::initStartObject(kiv::GameObject& object) {
    const auto leader = object.getBehaviorByType<MovingPlatformBehavior>();
    // A leader already under way will not send its start event for us, so its start time is used
    // to work out where this platform should be.
    if (leader && leader->started()) {
        start(getElapsedTime(leader->startTime()));
        return;
    }

    // Lets go of an object watched earlier, so that its events can no longer start this platform.
    stopWatchingStartObject();
    _startObject = &object;
    object.addEventListener(MovementEvent::STARTED, this,
                            &MovingPlatformBehavior::onStartObjectMovementStarted);
    object.addEventListener(SceneGraphObjectEvent::REMOVED_FROM_SCENE_GRAPH, this,
                            &MovingPlatformBehavior::onStartObjectRemoved);
}

void MovingPlatformBehavior::waitForStartObject() {
    sceneGraph()->addEventListener(SceneGraphObjectEvent::OBJECT_ADDED, this,
                                   &MovingPlatformBehavior::onSceneGraphObjectAdded);
}

void MovingPlatformBehavior::stopWatchingStartObject() {
    if (const auto object = _startObject.lock())
        object->removeEventListeners(this);
    _startObject.reset();
}

void MovingPlatformBehavior::disarmTriggers() {
    stopListeningForContacts();
    stopWatchingStartObject();
    sceneGraph()->removeEventListeners(this);
}

void MovingPlatformBehavior::onContact(const kiv::Contact& contact) {
    // Once it is moving, another touch must not throw it back to the start of the loop.
    if (!_started && isWithGroup(contact, _startContactGroup))
        start();
}

void MovingPlatformBehavior::onSceneGraphObjectAdded(const SceneGraphObjectEvent& event) {
    kiv::GameObject* object = event.gameObject();
    if (object && object->id() == _startObjectID)
        initStartObject(*object);
}

void MovingPlatformBehavior::onStartObjectMovementStarted() {
    start();
}

void MovingPlatformBehavior::onStartObjectRemoved() {
    // The pool will hand the object to another placement, whose start means nothing here.
    stopWatchingStartObject();
    waitForStartObject();
}

} // namespace tolva
