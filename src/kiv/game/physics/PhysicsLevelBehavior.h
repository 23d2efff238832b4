#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/IUpdateable.h"
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "kiv/game/physics/IPhysicsLevelJointBehavior.h"

namespace kiv {

class PhysicsWorld;

/// Owns the level's physics world while it is active, and steps it once in each update. It comes first in
/// the level's table, so a push given during one frame acts in the next.
class PhysicsLevelBehavior final : public LevelBehaviorBase,
                                   public virtual IPhysicsLevelJointBehavior,
                                   public virtual IConfigurable,
                                   public virtual IUpdateable {
public:
    /// World units in a pixel, and pixels in a world unit.
    static constexpr double WORLD_SCALE = 0.1;
    static constexpr double WORLD_INV_SCALE = 10;

    using LevelBehaviorBase::LevelBehaviorBase;

    static const Type* configurationType();

    /// Takes a `PhysicsLevelBehaviorConfiguration`, or a map of its fields.
    void configure(const Value& configuration) override;
    void activate(const Value& state = {}) override;
    /// Whatever is still in the world leaves it without notice.
    void deactivate() override;
    /// Steps the world, clears all forces, and then calls the contact listeners.
    void update(double frameTime) override;

    Point gravity() const override { return _gravity; }
    void setGravity(Point gravity) override;

    std::shared_ptr<IPhysicsBody> createBody() const override;
    void addBody(IPhysicsBody& body) override;
    void removeBody(IPhysicsBody& body) override;

    using IPhysicsLevelBehavior::createShape;
    std::shared_ptr<IPhysicsShape> createShape(const Type* type) const override;

    using IPhysicsLevelJointBehavior::createJoint;
    std::shared_ptr<IPhysicsJoint> createJoint(const Type* type) const override;
    void addJoint(IPhysicsJoint& joint) override;
    void removeJoint(IPhysicsJoint& joint) override;

    void addContactListener(IPhysicsBody& body, const ContactListener& listener) override;
    void removeContactListener(const IPhysicsBody& body, const ContactListener& listener) override;

    void getShapesAtPoint(const PointCallback& callback, Point point) const override;
    void getShapesOnLine(const LineCallback& callback, Point start, Point end) const override;
    /// The contact as `shape` sees it, or none when the two do not touch. Needs no listener.
    std::optional<Contact> getShapesContact(const IPhysicsShape& shape,
                                            const IPhysicsShape& otherShape) const;

private:
    /// A strong reference, since a listener may unload the level in the middle of a call.
    std::shared_ptr<PhysicsWorld> world() const;

    Point _gravity;
    int _iterations = 1;
    std::shared_ptr<PhysicsWorld> _world;
};

} // namespace kiv
