#pragma once

#include "kiv/configuration/IConfigurable.h"
#include "kiv/game/physics/shapes/IPhysicsShape.h"
#include "kiv/game/physics/shapes/ShapeConfigurations.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace kiv {

class PhysicsBody;

/// What the kinds of shape share. The settings live here; the fixture is a copy that exists only while the
/// body is in the world.
class PhysicsShape : public virtual IMaterialShape, public virtual IConfigurable {
public:
    static PhysicsShape& of(b2Fixture& fixture) {
        return *reinterpret_cast<PhysicsShape*>(fixture.GetUserData().pointer); // NOLINT
    }

    /// Takes the record of its own kind.
    void configure(const Value& configuration) override;

    const std::optional<std::string>& id() const final { return _settings.id; }
    IPhysicsBody* body() const final;
    void setBody(PhysicsBody* body) { _body = body; }

    unsigned contactGroup() const final { return _settings.contactGroup; }
    void setContactGroup(unsigned group) final { setFilterBits(_settings.contactGroup, group); }
    unsigned contactGroupMask() const final { return _settings.contactGroupMask; }
    void setContactGroupMask(unsigned mask) final { setFilterBits(_settings.contactGroupMask, mask); }
    bool isSensor() const final { return _settings.isSensor; }
    void setIsSensor(bool isSensor) final;

    double density() const final { return _settings.density; }
    void setDensity(double density) final;
    double friction() const final { return _settings.friction; }
    void setFriction(double friction) final;
    double restitution() const final { return _settings.restitution; }
    void setRestitution(double restitution) final;

    std::optional<Rectangle> getBoundingBox() const final;
    std::optional<Point> getRayIntersection(Point start, Point end) const final;
    void scale(double x, double y) final;

    /// It is an error when no fixture can be made from the shape as it stands.
    b2FixtureDef getDefinition() const;
    b2Fixture* fixture() const { return _fixture; }
    void setFixture(b2Fixture* fixture);

protected:
    template <class Record>
    static const Record& recordOf(const Value& configuration) {
        const auto record = configuration.object<Record>();
        if (!record)
            throw Error("The shape needs a " + typeOf<Record>()->name());
        return *record;
    }

    /// It is an error when the shape has none yet.
    virtual const b2Shape& outline() const = 0;
    /// Gives the fixture, if there is one, another polygon.
    void replaceFixtureOutline(const b2PolygonShape& polygon);

private:
    void setFilterBits(unsigned& bits, unsigned value);
    void remixContacts();

    /// Until it is configured, a shape has Box2D's defaults.
    ShapeSettings _settings{
        .contactGroup = 1, .contactGroupMask = 0xFFFF, .density = 0, .friction = 0.2, .restitution = 0};
    PhysicsBody* _body = nullptr;
    b2Fixture* _fixture = nullptr;
};

} // namespace kiv
