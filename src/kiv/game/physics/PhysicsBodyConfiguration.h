#pragma once

#include "kiv/game/physics/shapes/ShapeConfigurations.h"
#include "kiv/serialization/IObjectDeserializable.h"

namespace kiv {

/// How a body moves.
struct BodySettings {
    /// Forces and collisions do not move it.
    bool isStatic = false;
    /// Lets a static body move by the velocity that it is given. Means nothing without `isStatic`.
    bool isKinematic = false;
    bool allowSleep = true;
    bool fixedRotation = false;
    double linearDamping = 0;
    double angularDamping = 0;
};

struct IPhysicsBodyConfiguration : virtual Object {};

/// A body as a table entry.
struct PhysicsBodyConfiguration : IPhysicsBodyConfiguration, IObjectDeserializable, BodySettings {
    explicit PhysicsBodyConfiguration(ShapeConfigurations shapes = {}, BodySettings settings = {});

    static void describe(Description<PhysicsBodyConfiguration>& description);

    /// A missing flag reads as false. Each shape's `type` names its class, which the function
    /// `typeResolver` of the options looks up if there is one.
    void deserializeFromObject(const Value& data, const Value& options = {}) override;

    ShapeConfigurations shapes;
};

} // namespace kiv
