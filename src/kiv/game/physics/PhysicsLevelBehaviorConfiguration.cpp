/*
 * Carries the gravity and solver settings of a level's physics, and pairs them with the behaviour
 * class as one setup entry for the level's table.
 */
#include "kiv/game/physics/PhysicsLevelBehaviorConfiguration.h"

#include "kiv/game/physics/PhysicsLevelBehavior.h"

namespace kiv {

PhysicsLevelBehaviorConfiguration::PhysicsLevelBehaviorConfiguration(Point gravity, int iterations)
    : gravity(gravity), iterations(iterations) {
    // The serialiser knows only the types that have been named.
    typeOf<PhysicsLevelBehaviorConfiguration>();
}

void PhysicsLevelBehaviorConfiguration::describe(
    Description<PhysicsLevelBehaviorConfiguration>& description) {
    // These names are also the keys of a map passed instead of the object.
    description.field("gravity", &PhysicsLevelBehaviorConfiguration::gravity);
    description.field("iterations", &PhysicsLevelBehaviorConfiguration::iterations);
}

BehaviorSetup physicsLevelBehavior(Point gravity, int iterations) {
    return {"physics", typeOf<PhysicsLevelBehavior>(),
            std::make_shared<PhysicsLevelBehaviorConfiguration>(gravity, iterations)};
}

} // namespace kiv
