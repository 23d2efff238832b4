/*
 * Wraps a Box2D body that exists only while this one is in a world. Outside, the fields hold the
 * pose and velocities; inside, the getters refresh those fields from the engine. getDefinition
 * carries the fields over to a new engine body, enterWorld gives it a fixture for each shape, and
 * leaveWorld saves its state and lets go of it. Pose, type and shapes change only when the world
 * permits it, while velocities may be set at any time.
 */
#include "kiv/game/physics/engine/PhysicsBody.h"

#include "kiv/events/CollectionEvent.h"
#include "kiv/game/physics/engine/PhysicsShape.h"
#include "kiv/game/physics/engine/PhysicsWorld.h"
#include "kiv/game/physics/engine/Units.h"
#include "kiv/serialization/ObjectSerializationUtility.h"

namespace kiv {
namespace {

PhysicsShape& implementationOf(IPhysicsShape& shape) {
    return dynamic_cast<PhysicsShape&>(shape);
}

// isKinematic counts only together with isStatic; on its own it still gives a dynamic body.
b2BodyType bodyTypeOf(const BodySettings& settings) {
    if (!settings.isStatic)
        return b2_dynamicBody;
    return settings.isKinematic ? b2_kinematicBody : b2_staticBody;
}

} // namespace

PhysicsBody::~PhysicsBody() {
    // Others may hold a shape for longer than its body lives, so its pointer back is cleared.
    for (const auto& shape : _shapes)
        implementationOf(*shape).setBody(nullptr);
}

void PhysicsBody::configure(const Value& configuration) {
    const auto record =
        configuration.isMap()
            ? ObjectSerializationUtility::deserializeAs<PhysicsBodyConfiguration>(configuration)
            : configuration.object<PhysicsBodyConfiguration>();
    if (!record)
        throw Error("The body needs a " + typeOf<PhysicsBodyConfiguration>()->name());

    _settings = *record;
    _position = configuration["position"].as<std::optional<Point>>().value_or(Point{});
    _velocity = configuration["velocity"].as<std::optional<Point>>().value_or(Point{});

    // Configuring again replaces the shapes instead of adding to them.
    while (!_shapes.empty())
        removeShape(*_shapes.back());
    for (const ShapeConfiguration& entry : record->shapes) {
        const auto shape = entry->type->create<PhysicsShape>();
        shape->configure(entry);
        addShape(shape);
    }
}

Point PhysicsBody::position() const {
    if (_body)
        _position = toPixels(_body->GetPosition());
    return _position;
}

double PhysicsBody::rotation() const {
    if (_body)
        _rotation = _body->GetAngle();
    return _rotation;
}

void PhysicsBody::setPose(Point position, double rotation) {
    requireChangeable();
    if (_body)
        _body->SetTransform(toWorldUnits(position), toEngine(rotation));
    _position = position;
    _rotation = rotation;
}

Point PhysicsBody::velocity() const {
    if (_body)
        _velocity = toPixels(_body->GetLinearVelocity());
    return _velocity;
}

void PhysicsBody::setVelocity(Point velocity) {
    if (_body) {
        _body->SetLinearVelocity(toWorldUnits(velocity));
        // Box2D wakes a body by itself only for a velocity other than zero.
        _body->SetAwake(true);
    }
    _velocity = velocity;
    // A static body does not move, so a velocity set meanwhile is remembered for setIsStatic to
    // apply on release. Setting one on a body that is not held clears that memory.
    _velocityOnRelease = isHeld() ? velocity : Point();
}

double PhysicsBody::angularVelocity() const {
    // While a spin waits for the body to wake, the engine does not know it yet, and the field has
    // the answer.
    if (_body && !_turnsOnWaking)
        _angularVelocity = _body->GetAngularVelocity();
    return _angularVelocity;
}

// Unlike setVelocity, this does not wake a sleeping body. The spin waits in its field until
// prepareForStep finds the body awake.
void PhysicsBody::setAngularVelocity(double angularVelocity) {
    const float value = toEngine(angularVelocity);
    _angularVelocity = angularVelocity;
    _angularVelocityOnRelease = isHeld() ? angularVelocity : 0;
    _turnsOnWaking = _body && !_body->IsAwake() && !isHeld();
    if (_body && !_turnsOnWaking)
        _body->SetAngularVelocity(value);
}

void PhysicsBody::setIsStatic(bool isStatic) {
    requireChangeable();
    _settings.isStatic = isStatic;
    const b2BodyType type = isStatic ? b2_staticBody : b2_dynamicBody;
    if (!_body || _body->GetType() == type)
        return;
    // Must be asked before SetType, since isHeld reads the engine's type.
    const bool wasHeld = isHeld();
    _turnsOnWaking = false;
    _body->SetType(type);
    updateMass();
    findContactsAnew();
    // A body given 30 pixels per second while held leaves at that speed. One that was moving when
    // it was made static, and was given nothing since, starts from rest.
    if (wasHeld) {
        setVelocity(_velocityOnRelease);
        setAngularVelocity(_angularVelocityOnRelease);
    }
}

// A kinematic body is not held, since it moves by its velocity.
bool PhysicsBody::isHeld() const {
    return _body && _body->GetType() == b2_staticBody;
}

void PhysicsBody::setScale(Point) {
    throw Error("Scaling not supported");
}

void PhysicsBody::addShape(std::shared_ptr<IPhysicsShape> shape) {
    requireChangeable();
    if (shape->body())
        throw Error("The shape already belongs to a body");

    PhysicsShape& implementation = implementationOf(*shape);
    // The fixture comes first, so that an unfit shape throws before the body has recorded it.
    if (_body) {
        createFixture(implementation);
        updateMass();
    }
    implementation.setBody(this);
    _shapes.push_back(shape);
    dispatchEvent(CollectionEvent(CollectionEvent::ITEM_ADDED, PROPERTY_SHAPES, shape));
}

void PhysicsBody::removeShape(IPhysicsShape& shape) {
    requireChangeable();
    // The list may own the last reference, and the shape is still needed below.
    const auto removed = share(&shape);
    if (std::erase(_shapes, removed) == 0)
        return;

    PhysicsShape& implementation = implementationOf(shape);
    if (_body) {
        _body->DestroyFixture(implementation.fixture());
        implementation.setFixture(nullptr);
        updateMass();
    }
    implementation.setBody(nullptr);
    dispatchEvent(CollectionEvent(CollectionEvent::ITEM_REMOVED, PROPERTY_SHAPES, removed));
}

unsigned PhysicsBody::contactGroup() const {
    unsigned group = 0;
    for (const auto& shape : _shapes)
        group |= shape->contactGroup();
    return group;
}

unsigned PhysicsBody::contactGroupMask() const {
    unsigned mask = 0;
    for (const auto& shape : _shapes)
        mask |= shape->contactGroupMask();
    return mask;
}

Rectangle PhysicsBody::getBoundingBox() const {
    const b2Body& body = bodyInWorld();
    if (_shapes.empty())
        throw Error("The body has no shapes");

    // Starts inside out, so that the first box combined with it replaces it whole.
    b2AABB bounds{.lowerBound = {b2_maxFloat, b2_maxFloat}, .upperBound = {-b2_maxFloat, -b2_maxFloat}};
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2AABB box;
        fixture->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        bounds.Combine(box);
    }
    return toPixels(bounds);
}

// The point is in the body's own coordinates; without one the force goes through the centre of
// mass and causes no turning. Multiplying by the mass makes the arguments an acceleration: 2 on a
// mass of 3 becomes a force of 6, which again speeds the body up by 2.
void PhysicsBody::accelerate(double x, double y, std::optional<Point> point) {
    b2Body& body = bodyInWorld();
    const b2Vec2 target = point ? body.GetWorldPoint(toWorldUnits(*point)) : body.GetWorldCenter();
    body.ApplyForce(toEngine(Point{x, y} * body.GetMass()), target, true);
}

// Scaled by the mass and not by the moment of inertia, so the resulting turn still depends on the
// body's shape.
void PhysicsBody::spin(double amount) {
    b2Body& body = bodyInWorld();
    body.ApplyTorque(toEngine(amount * body.GetMass()), true);
}

b2BodyDef PhysicsBody::getDefinition() const {
    // A shape that is unfit must fail now, before half a body stands in the world.
    for (const auto& shape : _shapes)
        implementationOf(*shape).getDefinition();

    b2BodyDef definition;
    definition.type = bodyTypeOf(_settings);
    definition.position = toWorldUnits(_position);
    definition.angle = toEngine(_rotation);
    // A static body's velocities stay out of the engine; enterWorld keeps them for its release.
    if (definition.type != b2_staticBody) {
        definition.linearVelocity = toWorldUnits(_velocity);
        definition.angularVelocity = toEngine(_angularVelocity);
    }
    definition.allowSleep = _settings.allowSleep;
    definition.fixedRotation = _settings.fixedRotation;
    definition.linearDamping = toEngineNotNegative(_settings.linearDamping, "Damping");
    definition.angularDamping = toEngineNotNegative(_settings.angularDamping, "Damping");
    return definition;
}

void PhysicsBody::enterWorld(PhysicsWorld& world, b2Body& body) {
    _world = &world;
    _body = &body;
    // isHeld reads the engine body, so the pointers above must be set by now.
    _velocityOnRelease = isHeld() ? _velocity : Point();
    _angularVelocityOnRelease = isHeld() ? _angularVelocity : 0;

    // Each fixture moves the centre of mass, and with it the velocity of a body that turns.
    const b2Vec2 velocity = body.GetLinearVelocity();
    for (const auto& shape : _shapes)
        createFixture(implementationOf(*shape));
    updateMass();
    body.SetLinearVelocity(velocity);
}

// Needs the engine body to be alive still, since the getters read from it. The saved fields let
// the body enter a world again as it left.
void PhysicsBody::leaveWorld() {
    _position = position();
    _rotation = rotation();
    _velocity = velocity();
    _angularVelocity = angularVelocity();
    // Cleared only after angularVelocity has been read, or a spin still waiting would be lost.
    _turnsOnWaking = false;
    for (const auto& shape : _shapes)
        implementationOf(*shape).setFixture(nullptr);
    _body = nullptr;
    _world = nullptr;
}

void PhysicsBody::prepareForStep() {
    // The flag is set only while there is an engine body, and leaveWorld clears it, so the pointer
    // is valid here. With the body awake, the call applies the spin and resets the flag.
    if (_turnsOnWaking && _body->IsAwake())
        setAngularVelocity(_angularVelocity);
}

void PhysicsBody::findContactsAnew() {
    // The pose stays the same; setting it makes Box2D look for contacts again after SetType has
    // destroyed the old ones.
    _body->SetTransform(_body->GetPosition(), _body->GetAngle());
}

void PhysicsBody::requireChangeable() const {
    if (_world)
        _world->requireChangeable();
}

b2Body& PhysicsBody::bodyInWorld() const {
    if (!_body)
        throw Error("The body is not in the world");
    return *_body;
}

void PhysicsBody::createFixture(PhysicsShape& shape) {
    const b2FixtureDef definition = shape.getDefinition();
    // Box2D copies the definition and its shape, so the local one may go.
    shape.setFixture(_body->CreateFixture(&definition));
}

void PhysicsBody::updateMass() {
    // Computes the mass from the fixtures and discards a unit mass set earlier, so this must
    // follow each change of shapes or type.
    _body->ResetMassData();
    // Gravity would not move a dynamic body without mass.
    if (_body->GetType() == b2_dynamicBody && _body->GetMass() == 0) {
        // Without a moment of inertia such a body falls but does not answer to torque.
        const b2MassData unitMass{.mass = 1, .center = {0, 0}, .I = 0};
        _body->SetMassData(&unitMass);
    }
}

} // namespace kiv
