/*
 * Runs a level's physics world for as long as the behaviour is active. `activate` builds the world
 * with the configured gravity, `update` steps it with the configured iterations, and `deactivate`
 * closes and drops it. Adding and querying go through `world()`, which throws while there is no
 * world, whereas the removals test the pointer themselves and then do nothing. Bodies and joints
 * that these methods add or remove are announced on the level after the change. Creating bodies,
 * shapes and joints needs no world.
 */
#include "kiv/game/physics/PhysicsLevelBehavior.h"

#include "kiv/events/CollectionEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/physics/PhysicsLevelBehaviorConfiguration.h"
#include "kiv/game/physics/engine/DistanceJoint.h"
#include "kiv/game/physics/engine/GearJoint.h"
#include "kiv/game/physics/engine/PhysicsBody.h"
#include "kiv/game/physics/engine/PhysicsWorld.h"
#include "kiv/game/physics/engine/PrismJoint.h"
#include "kiv/game/physics/engine/PulleyJoint.h"
#include "kiv/game/physics/engine/Shapes.h"
#include "kiv/game/physics/engine/SpinJoint.h"

#include <utility>

namespace kiv {
namespace {

// Lets the error messages name the requested type even when the caller passed null.
std::string nameOf(const Type* type) {
    return type ? type->name() : "null";
}

void announce(Level* level, EventType<CollectionEvent> type, std::string_view collection, Value item) {
    if (level)
        level->dispatchEvent(CollectionEvent(type, collection, std::move(item)));
}

} // namespace

const Type* PhysicsLevelBehavior::configurationType() {
    return typeOf<PhysicsLevelBehaviorConfiguration>();
}

void PhysicsLevelBehavior::configure(const Value& configuration) {
    if (const auto record = configuration.object<PhysicsLevelBehaviorConfiguration>()) {
        _gravity = record->gravity;
        _iterations = record->iterations;
    } else {
        // The current value is the default, so a map that gives only `gravity` leaves the
        // iterations alone.
        _gravity = configuration.get("gravity", _gravity);
        _iterations = configuration.get("iterations", _iterations);
    }
}

void PhysicsLevelBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    // Each activation gets a new world, so contact listeners registered with the last one do not
    // carry over.
    _world = std::make_shared<PhysicsWorld>(_gravity);
}

void PhysicsLevelBehavior::deactivate() {
    // The member is emptied before the world closes, so a removal that closing sets off finds no
    // world and does nothing.
    if (const auto world = std::exchange(_world, nullptr))
        world->close();
    LevelBehaviorBase::deactivate();
}

void PhysicsLevelBehavior::update(double frameTime) {
    world()->update(frameTime, _iterations);
}

void PhysicsLevelBehavior::setGravity(Point gravity) {
    // A live world takes the new value at once. The member is set in either case, so the next
    // activation starts with it too.
    if (_world)
        _world->setGravity(gravity);
    _gravity = gravity;
}

std::shared_ptr<IPhysicsBody> PhysicsLevelBehavior::createBody() const {
    return std::make_shared<PhysicsBody>();
}

void PhysicsLevelBehavior::addBody(IPhysicsBody& body) {
    // Comes before the event, so listeners find the body already in the world, and nothing is
    // announced if adding throws.
    world()->addBody(PhysicsBody::of(body));
    announce(level(), CollectionEvent::ITEM_ADDED, PROPERTY_BODIES, share(&body));
}

void PhysicsLevelBehavior::removeBody(IPhysicsBody& body) {
    // The world may hold the last shared pointer to the body, so this one keeps it alive for the
    // event.
    const auto removed = share(&body);
    // False when the world does not hold the body, so removing it twice announces it once.
    if (_world && _world->removeBody(PhysicsBody::of(body)))
        announce(level(), CollectionEvent::ITEM_REMOVED, PROPERTY_BODIES, removed);
}

std::shared_ptr<IPhysicsShape> PhysicsLevelBehavior::createShape(const Type* type) const {
    // Only the three interfaces match: asking for the class `CircleShape` instead of
    // `ICircleShape` throws.
    if (type == typeOf<ICircleShape>())
        return std::make_shared<CircleShape>();
    if (type == typeOf<IRectangleShape>())
        return std::make_shared<RectangleShape>();
    if (type == typeOf<IPolygonShape>())
        return std::make_shared<PolygonShape>();
    throw Error("Unknown shape type: " + nameOf(type));
}

std::shared_ptr<IPhysicsJoint> PhysicsLevelBehavior::createJoint(const Type* type) const {
    if (type == typeOf<IPrismJoint>())
        return std::make_shared<PrismJoint>();
    if (type == typeOf<ISpinJoint>())
        return std::make_shared<SpinJoint>();
    if (type == typeOf<IDistanceJoint>())
        return std::make_shared<DistanceJoint>();
    if (type == typeOf<IGearJoint>())
        return std::make_shared<GearJoint>();
    if (type == typeOf<IPulleyJoint>())
        return std::make_shared<PulleyJoint>();
    throw Error("Unknown joint type: " + nameOf(type));
}

void PhysicsLevelBehavior::addJoint(IPhysicsJoint& joint) {
    world()->addJoint(PhysicsJoint::of(joint));
    announce(level(), CollectionEvent::ITEM_ADDED, PROPERTY_JOINTS, share(&joint));
}

void PhysicsLevelBehavior::removeJoint(IPhysicsJoint& joint) {
    // Keeps the joint alive for the event, as for a body. A joint that has already ended is not
    // announced here.
    const auto removed = share(&joint);
    if (_world && _world->removeJoint(PhysicsJoint::of(joint)))
        announce(level(), CollectionEvent::ITEM_REMOVED, PROPERTY_JOINTS, removed);
}

void PhysicsLevelBehavior::addContactListener(IPhysicsBody& body, const ContactListener& listener) {
    world()->contacts().addListener(body, listener);
}

void PhysicsLevelBehavior::removeContactListener(const IPhysicsBody& body, const ContactListener& listener) {
    // Receivers may unregister after the world has gone, when `world()` would throw.
    if (_world)
        _world->contacts().removeListener(body, listener);
}

void PhysicsLevelBehavior::getShapesAtPoint(const PointCallback& callback, Point point) const {
    world()->getShapesAtPoint(callback, point);
}

void PhysicsLevelBehavior::getShapesOnLine(const LineCallback& callback, Point start, Point end) const {
    world()->getShapesOnLine(callback, start, end);
}

std::optional<Contact> PhysicsLevelBehavior::getShapesContact(const IPhysicsShape& shape,
                                                              const IPhysicsShape& otherShape) const {
    // Works from the two shapes alone and does not check that the behaviour is active. The casts
    // throw `std::bad_cast` for a shape that is not a `PhysicsShape`.
    return ContactTracker::contactBetween(dynamic_cast<const PhysicsShape&>(shape),
                                          dynamic_cast<const PhysicsShape&>(otherShape));
}

// Returns a shared pointer by value, so the world outlives the call made on it even if a callback
// deactivates the behaviour meanwhile.
std::shared_ptr<PhysicsWorld> PhysicsLevelBehavior::world() const {
    if (!_world)
        throw Error("Physics level behavior not active");
    return _world;
}

} // namespace kiv
