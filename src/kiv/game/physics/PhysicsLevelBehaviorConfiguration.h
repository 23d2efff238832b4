#pragma once

#include "kiv/game/objects/BehaviorSetup.h"
#include "platform/core/ClassDefinition.h"

namespace kiv {

struct PhysicsLevelBehaviorConfiguration : Object {
    explicit PhysicsLevelBehaviorConfiguration(Point gravity = {}, int iterations = 1);

    static void describe(Description<PhysicsLevelBehaviorConfiguration>& description);

    /// In pixels per second squared.
    Point gravity;
    /// The solver's passes in each step, over the velocities and again over the positions.
    int iterations;
};

/// The behaviour "physics" of a level, which comes first in its table.
BehaviorSetup physicsLevelBehavior(Point gravity, int iterations);

} // namespace kiv
