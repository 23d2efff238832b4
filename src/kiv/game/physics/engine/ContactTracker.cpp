/*
 * Turns Box2D's contact callbacks into contacts in pixels, and hands them to listeners outside the
 * step. BeginContact adds a record if either body has a listener, PreSolve refreshes a record from
 * an earlier step, and EndContact only nulls its source. dispatch then serves both sides of each
 * live record and erases the ended ones, so a lasting contact is handed out again by every
 * dispatch. contactBetween ignores the records and searches the engine's own contact list.
 */
#include "kiv/game/physics/engine/ContactTracker.h"

#include "kiv/game/physics/engine/PhysicsShape.h"
#include "kiv/game/physics/engine/Units.h"

#include <box2d/b2_contact.h>
#include <ranges>

namespace kiv {
namespace {

ContactShape sideOf(b2Fixture& fixture) {
    return {&PhysicsShape::of(fixture), toPixels(fixture.GetBody()->GetLinearVelocity())};
}

/// Two circles have no face between them: the manifold holds only their centres.
void locateBetweenCircles(const b2Contact& source, Contact& contact) {
    b2WorldManifold manifold;
    source.GetWorldManifold(&manifold);
    contact.point = toPixels(manifold.points[0]);
    contact.normal = toPoint(manifold.normal);
}

/// The normal is that of one body's face, and the points are those of the other body that reach it.
void locateOnFace(const b2Contact& source, Contact& contact) {
    const b2Manifold& manifold = *source.GetManifold();
    const b2Body* faceBody = source.GetFixtureA()->GetBody();
    const b2Body* pointBody = source.GetFixtureB()->GetBody();
    // With e_faceB the manifold keeps its normal in B's coordinates and its points in A's.
    if (manifold.type == b2Manifold::e_faceB)
        std::swap(faceBody, pointBody);

    // Adds up to the mean of the points: two at x = 20 and x = 40 contribute 10 and 20, which
    // gives 30.
    for (int index = 0; index < manifold.pointCount; ++index)
        contact.point +=
            toPixels(pointBody->GetWorldPoint(manifold.points[index].localPoint)) / manifold.pointCount;
    contact.normal = toPoint(faceBody->GetWorldVector(manifold.localNormal));
}

/// The contact as fixture A sees it.
Contact convert(b2Contact& source, bool isNew) {
    Contact contact{
        .shape = sideOf(*source.GetFixtureA()), .otherShape = sideOf(*source.GetFixtureB()), .isNew = isNew};
    // A sensor's manifold has no points, and the rest of it is uninitialised.
    if (source.GetManifold()->pointCount == 0)
        return contact;
    if (source.GetManifold()->type == b2Manifold::e_circles)
        locateBetweenCircles(source, contact);
    else
        locateOnFace(source, contact);
    return contact;
}

void swapSides(Contact& contact) {
    std::swap(contact.shape, contact.otherShape);
    contact.normal = -contact.normal;
}

} // namespace

ContactTracker::ContactTracker() {
    // Room for more contacts than the bodies with listeners ever have at once, so that the first crowd of
    // them allocates nothing during play.
    constexpr std::size_t ROOM = 64;
    _records.reserve(ROOM);
}

std::optional<Contact> ContactTracker::contactBetween(const PhysicsShape& shape,
                                                      const PhysicsShape& otherShape) {
    if (!shape.fixture())
        return {};
    for (b2ContactEdge* edge = shape.fixture()->GetBody()->GetContactList(); edge; edge = edge->next) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so a listed pair need not
        // touch.
        if (!edge->contact->IsTouching())
            continue;
        Contact contact = convert(*edge->contact, false);
        // Either shape may be fixture A, so the contact is turned round before both sides are
        // compared.
        if (contact.otherShape.shape == &shape)
            swapSides(contact);
        if (contact.shape.shape == &shape && contact.otherShape.shape == &otherShape)
            return contact;
    }
    return {};
}

void ContactTracker::addListener(IPhysicsBody& body, const ContactListener& listener) {
    // Adding the same listener to a body twice has no effect, so one removal is enough.
    if (findRegistration(&body, listener) == _registrations.end())
        _registrations.emplace(&body, Registration{share(&body), listener});
}

void ContactTracker::removeListener(const IPhysicsBody& body, const ContactListener& listener) {
    if (const auto registration = findRegistration(&body, listener); registration != _registrations.end())
        _registrations.erase(registration);
}

void ContactTracker::dispatch() {
    for (Record& record : _records | std::views::reverse) {
        if (record.source)
            serve(record);
        // The contact is new in one dispatch only, and the next step's PreSolve may refresh the
        // record.
        record.contact.isNew = false;
        record.isFromThisStep = false;
    }
    std::erase_if(_records, [](const Record& record) { return !record.source; });
}

void ContactTracker::clear() {
    // The records are not erased here, because a dispatch may be walking through them; its last
    // line sweeps them out.
    for (Record& record : _records)
        record.source = nullptr;
    _registrations.clear();
}

void ContactTracker::BeginContact(b2Contact* source) {
    const auto isListenedTo = [this](b2Fixture* fixture) {
        return _registrations.contains(PhysicsShape::of(*fixture).body());
    };
    // A listener added while two shapes already touch hears of that contact only if the other body
    // was listened to when it began.
    if (isListenedTo(source->GetFixtureA()) || isListenedTo(source->GetFixtureB()))
        _records.push_back({source, convert(*source, true)});
}

void ContactTracker::PreSolve(b2Contact* source, const b2Manifold*) {
    // A record begun in this step already has its speeds from before the impact. The replacement
    // counts as from this step by default, which shuts out further calls until the next dispatch.
    if (Record* record = findRecord(source); record && !record->isFromThisStep)
        *record = {source, convert(*source, record->contact.isNew)};
}

void ContactTracker::EndContact(b2Contact* source) {
    // The null also keeps an ended record from matching a later contact that Box2D places at the
    // same address.
    if (Record* record = findRecord(source))
        record->source = nullptr;
}

ContactTracker::Record* ContactTracker::findRecord(const b2Contact* source) {
    const auto record = std::ranges::find(_records, source, &Record::source);
    return record != _records.end() ? &*record : nullptr;
}

ContactTracker::Registrations::iterator ContactTracker::findRegistration(const IPhysicsBody* body,
                                                                         const ContactListener& listener) {
    const auto [first, last] = _registrations.equal_range(body);
    const auto match =
        std::find_if(first, last, [&](const auto& entry) { return entry.second.listener == listener; });
    return match != last ? match : _registrations.end();
}

void ContactTracker::serve(Record& record) {
    Contact& contact = record.contact;
    // A listener may drop the last other reference to a shape or body, so all four are held until
    // both sides are served.
    const std::shared_ptr<const Object> heldForListeners[] = {
        contact.shape.shape->keepAlive(), contact.shape.body()->keepAlive(),
        contact.otherShape.shape->keepAlive(), contact.otherShape.body()->keepAlive()};

    // Asked before any listener runs, so that one added to the other body by the first side is not
    // called for this contact.
    const bool otherSideListens = _registrations.contains(contact.otherShape.body());
    serveOwnSide(record);
    if (otherSideListens && record.source) {
        swapSides(contact);
        serveOwnSide(record);
    }
}

// Works on a copy of the listeners, since a call may add or remove registrations and so invalidate
// the iterators. The last added is called first. Each is looked up again before its call, so one
// that an earlier listener removed is skipped, and a contact that has ended reaches nobody else.
void ContactTracker::serveOwnSide(const Record& record) {
    const IPhysicsBody* body = record.contact.shape.body();
    _audience.clear();
    for (auto [entry, last] = _registrations.equal_range(body); entry != last; ++entry)
        _audience.push_back(entry->second.listener);

    for (const ContactListener& listener : _audience | std::views::reverse) {
        if (record.source && findRegistration(body, listener) != _registrations.end())
            listener(record.contact);
    }
}

} // namespace kiv
