#pragma once

#include "kiv/game/physics/PhysicsLevelBehavior.h"

#include <box2d/b2_collision.h>

// Everything in this folder speaks to Box2D, and is included only by the binding's own source files.
// Box2D answers bad input by aborting, so whatever could trouble it is refused first with an `Error`.

namespace kiv {

/// A number that crosses unscaled, such as an angle or a force.
inline float toEngine(double number) {
    if (!(std::abs(number) <= b2_maxFloat))
        throw Error("Not a usable physics value: " + numberText(number));
    return static_cast<float>(number);
}

inline b2Vec2 toEngine(Point direction) {
    return {toEngine(direction.x), toEngine(direction.y)};
}

inline float toEngineNotNegative(double number, std::string_view name) {
    if (number < 0)
        throw Error(std::string(name) + " must not be negative");
    return toEngine(number);
}

inline float toWorldUnits(double pixels) {
    return toEngine(pixels * PhysicsLevelBehavior::WORLD_SCALE);
}

inline b2Vec2 toWorldUnits(Point pixels) {
    return toEngine(pixels * PhysicsLevelBehavior::WORLD_SCALE);
}

inline Point toPoint(b2Vec2 vector) {
    return {vector.x, vector.y};
}

inline Point toPixels(b2Vec2 vector) {
    return toPoint(vector) * PhysicsLevelBehavior::WORLD_INV_SCALE;
}

inline Rectangle toPixels(const b2AABB& box) {
    const Point lower = toPixels(box.lowerBound);
    const Point upper = toPixels(box.upperBound);
    return Rectangle::fromEdges(lower.x, lower.y, upper.x, upper.y);
}

/// Whether a ray between two points has a direction.
inline bool areApart(b2Vec2 start, b2Vec2 end) {
    return (end - start).Length() >= b2_epsilon;
}

} // namespace kiv
