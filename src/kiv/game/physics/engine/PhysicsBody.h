#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/physics/IPhysicsBody.h"
#include "kiv/game/physics/PhysicsBodyConfiguration.h"

#include <box2d/b2_body.h>

namespace kiv {

class PhysicsShape;
class PhysicsWorld;

/// While it is in the world, reads refresh the stored values from the engine and writes go to both.
class PhysicsBody final : public IPhysicsBody, public virtual IConfigurable {
public:
    explicit PhysicsBody(IBehaviorOwner* owner = nullptr) : _owner(owner) {}
    PhysicsBody(const PhysicsBody&) = delete;
    ~PhysicsBody() override;

    static PhysicsBody& of(IPhysicsBody& body) { return dynamic_cast<PhysicsBody&>(body); }

    /// Takes a `PhysicsBodyConfiguration`, or a map of its fields that may add `position` and `velocity`.
    void configure(const Value& configuration) override;

    IBehaviorOwner* owner() const override { return _owner; }
    void forgetOwner() { _owner = nullptr; }

    Point position() const override;
    void setPosition(Point position) override { setPose(position, _rotation); }
    double rotation() const override;
    void setRotation(double rotation) override { setPose(_position, rotation); }
    Point velocity() const override;
    void setVelocity(Point velocity) override;
    double angularVelocity() const override;
    void setAngularVelocity(double angularVelocity) override;

    bool isStatic() const override { return _settings.isStatic; }
    void setIsStatic(bool isStatic) override;
    Point scale() const override { return {1, 1}; }
    void setScale(Point scale) override;

    const std::vector<std::shared_ptr<IPhysicsShape>>& shapes() const override { return _shapes; }
    void addShape(std::shared_ptr<IPhysicsShape> shape) override;
    void removeShape(IPhysicsShape& shape) override;
    unsigned contactGroup() const override;
    unsigned contactGroupMask() const override;
    Rectangle getBoundingBox() const override;

    void accelerate(double x, double y, std::optional<Point> point = {}) override;
    void spin(double amount) override;

    /// These two are null while the body is out of the world.
    b2Body* body() const { return _body; }
    PhysicsWorld* world() const { return _world; }

    /// It is an error when the body, or one of its shapes, is not fit to enter the world.
    b2BodyDef getDefinition() const;
    /// Takes over the engine body that was made from the definition.
    void enterWorld(PhysicsWorld& world, b2Body& body);
    /// Keeps the latest motion. The caller then destroys the engine body.
    void leaveWorld();

    void prepareForStep();
    /// Has the next step look for whatever the body touches, even if it has not moved.
    void findContactsAnew();
    void requireChangeable() const;

private:
    /// In the world, and neither dynamic nor kinematic.
    bool isHeld() const;
    b2Body& bodyInWorld() const;
    void setPose(Point position, double rotation);
    void createFixture(PhysicsShape& shape);
    void updateMass();

    IBehaviorOwner* _owner;
    BodySettings _settings;
    std::vector<std::shared_ptr<IPhysicsShape>> _shapes;

    mutable Point _position;
    mutable double _rotation = 0;
    mutable Point _velocity;
    mutable double _angularVelocity = 0;
    /// Box2D cannot give a body an angular velocity without waking it, so one set in its sleep waits here.
    bool _turnsOnWaking = false;
    /// Nor does it give a static body any velocity, so these wait until the body turns dynamic.
    Point _velocityOnRelease;
    double _angularVelocityOnRelease = 0;

    PhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;
};

} // namespace kiv
