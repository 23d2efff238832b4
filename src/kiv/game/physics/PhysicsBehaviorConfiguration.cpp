/*
 * Holds the body settings of the physics behaviour, converts them to and from a map with the
 * single key `body`, and offers a shorthand that wraps shapes and settings into a complete
 * behaviour setup.
 */
#include "kiv/game/physics/PhysicsBehaviorConfiguration.h"

#include "kiv/game/physics/PhysicsBehavior.h"
#include "kiv/serialization/ObjectSerializationUtility.h"

namespace kiv {

// The parameter hides the field of the same name, so the test and the move both read the argument.
PhysicsBehaviorConfiguration::PhysicsBehaviorConfiguration(std::shared_ptr<PhysicsBodyConfiguration> body)
    : body(body ? std::move(body) : std::make_shared<PhysicsBodyConfiguration>()) {}

Value PhysicsBehaviorConfiguration::serializeToObject(const Value& options) const {
    return ValueMap{{"body", ObjectSerializationUtility::serializeValue(body, options)}};
}

void PhysicsBehaviorConfiguration::deserializeFromObject(const Value& data, const Value& options) {
    // Points to another body instead of filling in the present one, which other configurations may
    // share.
    body = ObjectSerializationUtility::deserializeAs<PhysicsBodyConfiguration>(data["body"], options);
}

BehaviorSetup physicsBehavior(ShapeConfigurations shapes, BodySettings settings) {
    auto body = std::make_shared<PhysicsBodyConfiguration>(std::move(shapes), settings);
    return {"physics", typeOf<PhysicsBehavior>(),
            std::make_shared<PhysicsBehaviorConfiguration>(std::move(body))};
}

} // namespace kiv
