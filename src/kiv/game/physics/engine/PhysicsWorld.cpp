#include "kiv/game/physics/engine/PhysicsWorld.h"

#include "kiv/game/physics/engine/PhysicsBody.h"
#include "kiv/game/physics/engine/PhysicsJoint.h"
#include "kiv/game/physics/engine/PhysicsShape.h"
#include "kiv/game/physics/engine/Units.h"

#include <array>
#include <ranges>
#include <utility>

namespace kiv {
namespace {

/// Sets a flag until the end of the scope, also when a callback throws.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : _flag(flag), _before(std::exchange(flag, true)) {}
    RaisedFlag(const RaisedFlag&) = delete;
    ~RaisedFlag() { _flag = _before; }

private:
    bool& _flag;
    bool _before;
};

template <class Report>
struct BoxQuery final : b2QueryCallback {
    explicit BoxQuery(Report report) : report(report) {}

    bool ReportFixture(b2Fixture* fixture) override { return report(*fixture); }

    Report report;
};

template <class Report>
struct RayQuery final : b2RayCastCallback {
    explicit RayQuery(Report report) : report(report) {}

    /// The answer is how much of the ray is left to search.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float) override {
        return report(*fixture, point, normal) ? 1 : 0;
    }

    Report report;
};

/// Proxies that all overlap find n (n - 1) / 2 pairs: room for 496, while no step of a whole climb finds
/// more than 54.
constexpr int PROXIES_FOR_PAIRS = 32;

struct IgnoredPairs {
    void AddPair(void*, void*) {}
};

/// The broad phase grows its lists of moved proxies and of new pairs in the first step that needs more,
/// which would allocate in a frame of play. Proxies that all overlap grow them once, in a new world.
/// Destroyed in the reverse order, they leave the nodes of the tree to be handed out in the order of a new
/// world, so that bodies get the same proxies, pairs come in the same order and the simulation stays exactly
/// the same.
void growPairLists(const b2World& world) {
    // Only the world's own steps use these lists, and none is running.
    auto& broadPhase = const_cast<b2BroadPhase&>(world.GetContactManager().m_broadPhase);
    std::array<int, PROXIES_FOR_PAIRS> proxies{};
    for (int& proxy : proxies)
        proxy = broadPhase.CreateProxy({{0, 0}, {1, 1}}, nullptr);
    IgnoredPairs ignored;
    broadPhase.UpdatePairs(&ignored);
    for (const int proxy : std::views::reverse(proxies))
        broadPhase.DestroyProxy(proxy);
}

} // namespace

PhysicsWorld::PhysicsWorld(Point gravity) : _world(toWorldUnits(gravity)) {
    _world.SetContactListener(&_contacts);
    _world.SetContactFilter(this);
    growPairLists(_world);
}

PhysicsWorld::~PhysicsWorld() {
    close();
}

void PhysicsWorld::setGravity(Point gravity) {
    _world.SetGravity(toWorldUnits(gravity));
}

void PhysicsWorld::update(double frameTime, int iterations) {
    requireChangeable();
    if (_updating)
        throw Error("A contact listener cannot step the physics world");
    const RaisedFlag updating(_updating);

    for (const auto& body : _bodies)
        body->prepareForStep();
    _world.Step(toEngineNotNegative(frameTime, "The frame time"), iterations, iterations);
    _world.ClearForces();
    _contacts.dispatch();
}

// The engine's own bodies and joints go all at once with its world.
void PhysicsWorld::close() {
    _closed = true;
    _contacts.clear();
    for (const auto& joint : std::exchange(_joints, {}))
        joint->setJoint(nullptr);
    for (const auto& body : std::exchange(_bodies, {}))
        body->leaveWorld();
}

void PhysicsWorld::addBody(PhysicsBody& body) {
    requireChangeable();
    if (body.world())
        throw Error("The body is already in a world");
    const b2BodyDef definition = body.getDefinition();
    _bodies.push_back(share(&body));
    body.enterWorld(*this, *_world.CreateBody(&definition));
}

bool PhysicsWorld::removeBody(PhysicsBody& body) {
    if (body.world() != this)
        return false;
    requireChangeable();

    b2Body* engineBody = body.body();
    removeJointsIf([&](const PhysicsJoint& joint) {
        return joint.joint()->GetBodyA() == engineBody || joint.joint()->GetBodyB() == engineBody;
    });
    body.leaveWorld();
    _world.DestroyBody(engineBody);
    std::erase(_bodies, share(&body));
    return true;
}

void PhysicsWorld::addJoint(PhysicsJoint& joint) {
    requireChangeable();
    if (joint.joint())
        throw Error("The joint is already in a world");

    const b2JointDef& definition = joint.getDefinition();
    const auto isHere = [this](const b2Body* body) { return body && body->GetWorld() == &_world; };
    if (!isHere(definition.bodyA) || !isHere(definition.bodyB) || definition.bodyA == definition.bodyB)
        throw Error("A joint needs two bodies that are in the world");
    _joints.push_back(share(&joint));
    joint.setJoint(_world.CreateJoint(&definition));
}

bool PhysicsWorld::removeJoint(PhysicsJoint& joint) {
    b2Joint* engineJoint = joint.joint();
    if (!engineJoint || engineJoint->GetBodyA()->GetWorld() != &_world)
        return false;
    requireChangeable();

    removeJointsIf([&](const PhysicsJoint& other) { return other.dependsOn(*engineJoint); });
    _world.DestroyJoint(engineJoint);
    joint.setJoint(nullptr);
    std::erase(_joints, share(&joint));
    return true;
}

/// One removal may take other joints with it, so each search starts afresh.
template <class Predicate>
void PhysicsWorld::removeJointsIf(Predicate predicate) {
    const auto findNext = [&] {
        return std::ranges::find_if(_joints, [&](const auto& joint) { return predicate(*joint); });
    };
    for (auto next = findNext(); next != _joints.end(); next = findNext())
        removeJoint(**next);
}

void PhysicsWorld::getShapesAtPoint(const IPhysicsLevelBehavior::PointCallback& callback, Point point) {
    const b2Vec2 target = toWorldUnits(point);
    BoxQuery query([&](b2Fixture& fixture) {
        return !fixture.TestPoint(target) || (callback(PhysicsShape::of(fixture)) && !_closed);
    });
    const RaisedFlag querying(_querying);
    _world.QueryAABB(&query, {target, target});
}

void PhysicsWorld::getShapesOnLine(const IPhysicsLevelBehavior::LineCallback& callback, Point start,
                                   Point end) {
    const b2Vec2 from = toWorldUnits(start);
    const b2Vec2 to = toWorldUnits(end);
    if (!areApart(from, to))
        return;
    RayQuery query([&](b2Fixture& fixture, b2Vec2 point, b2Vec2 normal) {
        return callback(PhysicsShape::of(fixture), toPixels(point), toPoint(normal)) && !_closed;
    });
    const RaisedFlag querying(_querying);
    _world.RayCast(&query, from, to);
}

void PhysicsWorld::requireChangeable() const {
    if (_querying || _world.IsLocked())
        throw Error("The physics world cannot be changed during a step or a query");
}

bool PhysicsWorld::ShouldCollide(b2Fixture* first, b2Fixture* second) {
    const PhysicsShape& shape = PhysicsShape::of(*first);
    const PhysicsShape& otherShape = PhysicsShape::of(*second);
    return (shape.contactGroup() & otherShape.contactGroupMask()) != 0 &&
           (otherShape.contactGroup() & shape.contactGroupMask()) != 0;
}

} // namespace kiv
