#pragma once

#include "kiv/game/physics/IPhysicsLevelBehavior.h"
#include "kiv/game/physics/engine/ContactTracker.h"

#include <box2d/b2_world.h>

namespace kiv {

class PhysicsBody;
class PhysicsJoint;

/// Box2D's world together with the bodies and joints that are in it. It sees to it that none of them is
/// left pointing at something that the engine has destroyed.
class PhysicsWorld final : private b2ContactFilter {
public:
    explicit PhysicsWorld(Point gravity);
    PhysicsWorld(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    ContactTracker& contacts() { return _contacts; }
    void setGravity(Point gravity);

    /// Steps, clears the forces, and then calls the contact listeners.
    void update(double frameTime, int iterations);
    /// Lets go of every body, joint and listener, for good. A callback may do this, and is then the last.
    void close();

    void addBody(PhysicsBody& body);
    void addJoint(PhysicsJoint& joint);
    /// These two answer whether it was in this world.
    bool removeBody(PhysicsBody& body);
    bool removeJoint(PhysicsJoint& joint);

    void getShapesAtPoint(const IPhysicsLevelBehavior::PointCallback& callback, Point point);
    void getShapesOnLine(const IPhysicsLevelBehavior::LineCallback& callback, Point start, Point end);

    /// An error while the engine is walking its own structures.
    void requireChangeable() const;

private:
    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override;
    template <class Predicate>
    void removeJointsIf(Predicate predicate);

    ContactTracker _contacts;
    b2World _world;
    std::vector<std::shared_ptr<PhysicsBody>> _bodies;
    std::vector<std::shared_ptr<PhysicsJoint>> _joints;
    bool _updating = false;
    bool _querying = false;
    bool _closed = false;
};

} // namespace kiv
