/*
 * Keeps a shape's settings in step with its fixture while there is one. getDefinition builds the
 * fixture's definition from the stored settings and setFixture ties the two together, after which
 * the setters write to both. Values are converted for the engine before they are stored, so a
 * conversion that throws leaves the old setting in place.
 */
#include "kiv/game/physics/engine/PhysicsShape.h"

#include "kiv/game/physics/engine/PhysicsBody.h"
#include "kiv/game/physics/engine/Units.h"

#include <box2d/b2_contact.h>

namespace kiv {

void PhysicsShape::configure(const Value& configuration) {
    _settings = recordOf<PhysicsShapeConfigurationBase>(configuration);
}

IPhysicsBody* PhysicsShape::body() const {
    return _body;
}

void PhysicsShape::setFilterBits(unsigned& bits, unsigned value) {
    if (bits == value)
        return;
    // Refilter only marks the contacts for a new check. ShouldCollide reads the groups in a later
    // step, by when the new bits are stored.
    if (_fixture) {
        _body->requireChangeable();
        _fixture->Refilter();
    }
    bits = value;
}

void PhysicsShape::setIsSensor(bool isSensor) {
    _settings.isSensor = isSensor;
    if (_fixture)
        _fixture->SetSensor(isSensor);
}

void PhysicsShape::setDensity(double density) {
    if (_fixture)
        _fixture->SetDensity(toEngineNotNegative(density, "Density"));
    _settings.density = density;
}

void PhysicsShape::setFriction(double friction) {
    // An unchanged value skips the walk over the contacts.
    if (_fixture && friction != _settings.friction) {
        _fixture->SetFriction(toEngineNotNegative(friction, "Friction"));
        remixContacts();
    }
    _settings.friction = friction;
}

void PhysicsShape::setRestitution(double restitution) {
    if (_fixture && restitution != _settings.restitution) {
        _fixture->SetRestitution(toEngine(restitution));
        remixContacts();
    }
    _settings.restitution = restitution;
}

/// A contact mixes the materials of its two fixtures once, when it is made.
void PhysicsShape::remixContacts() {
    // The list belongs to the whole body, so contacts of its other fixtures are mixed again too,
    // from their own unchanged values.
    for (b2ContactEdge* edge = _fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        edge->contact->ResetFriction();
        edge->contact->ResetRestitution();
    }
}

std::optional<Rectangle> PhysicsShape::getBoundingBox() const {
    if (!_fixture)
        return {};
    b2AABB box;
    _fixture->GetShape()->ComputeAABB(&box, _fixture->GetBody()->GetTransform(), 0);
    return toPixels(box);
}

std::optional<Point> PhysicsShape::getRayIntersection(Point start, Point end) const {
    const b2RayCastInput ray{.p1 = toWorldUnits(start), .p2 = toWorldUnits(end), .maxFraction = 1};
    b2RayCastOutput hit;
    // The fixture is tested first because the last condition dereferences it.
    if (!_fixture || !areApart(ray.p1, ray.p2) || !_fixture->RayCast(&hit, ray, 0))
        return {};
    // The fraction runs from 0 at the start to 1 at the end: from (0, 0) to (10, 0), a hit at 0.25
    // gives (2.5, 0).
    return start + (end - start) * hit.fraction;
}

void PhysicsShape::scale(double, double) {
    throw Error("Not implemented");
}

// The fixture's own filter has only 16 bits and stays unused: the world asks the shapes.
b2FixtureDef PhysicsShape::getDefinition() const {
    b2FixtureDef definition;
    // Only a pointer is stored here. The engine clones the outline when it creates the fixture, so
    // the shape must live until then.
    definition.shape = &outline();
    definition.isSensor = _settings.isSensor;
    definition.density = toEngineNotNegative(_settings.density, "Density");
    definition.friction = toEngineNotNegative(_settings.friction, "Friction");
    definition.restitution = toEngine(_settings.restitution);
    return definition;
}

void PhysicsShape::setFixture(b2Fixture* fixture) {
    _fixture = fixture;
    // PhysicsShape::of casts this number straight back, so it must be the address of the
    // PhysicsShape part, not of a derived object.
    if (fixture)
        fixture->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

void PhysicsShape::replaceFixtureOutline(const b2PolygonShape& polygon) {
    if (!_fixture)
        return;
    // The cast below holds only for a polygon fixture. The engine does not notice an outline
    // edited in place, hence the request for new contacts afterwards.
    _body->requireChangeable();
    *static_cast<b2PolygonShape*>(_fixture->GetShape()) = polygon;
    _body->findContactsAnew();
}

} // namespace kiv
