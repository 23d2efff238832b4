#pragma once

#include "kiv/game/objects/BehaviorSetup.h"
#include "kiv/game/physics/PhysicsBodyConfiguration.h"
#include "kiv/serialization/IObjectSerializable.h"

namespace kiv {

struct IPhysicsBehaviorConfiguration : virtual Object {};

struct PhysicsBehaviorConfiguration : IPhysicsBehaviorConfiguration,
                                      IObjectSerializable,
                                      IObjectDeserializable {
    /// Null stands for a default body.
    explicit PhysicsBehaviorConfiguration(std::shared_ptr<PhysicsBodyConfiguration> body = nullptr);

    Value serializeToObject(const Value& options = {}) const override;
    void deserializeFromObject(const Value& data, const Value& options = {}) override;

    std::shared_ptr<PhysicsBodyConfiguration> body;
};

/// The behaviour "physics" of an object type, which comes before all that use the body:
///
///     physicsBehavior({rectangleShape({0, 0, 100, 20}, {.friction = 3})}, {.isStatic = true})
BehaviorSetup physicsBehavior(ShapeConfigurations shapes, BodySettings settings = {});

} // namespace kiv
