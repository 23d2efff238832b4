/*
 * Takes a snapshot of the solid shapes around her way to a stop, and foretells where they will be.
 * `lookAround` finds the stop's object, collects the shapes of nearby bodies and marks those that
 * count as the target. Each gets a Motion, which works out later poses from the state at the time
 * of the snapshot or, for guided platforms, by asking their behavior. These hold pointers into the
 * level, so a scene is only good while the level's objects exist.
 */
#include "route-finder/Scene.h"

#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/game/physics/IPhysicsLevelBehavior.h"
#include "tolva/data/ContactGroups.h"
#include "tolva/game/levelBehaviors/WindBehavior.h"
#include "tolva/game/objectBehaviors/platforms/MovingPlatformBehavior.h"

namespace routes {
namespace {

/// Loose pieces swing back, topple or come to rest, so their speed says little about a later time.
constexpr double LOOSE_FORESIGHT = 0.35;
// In seconds. Stands in for a cycle where a piece moves without a known one.
constexpr double LOOSE_PERIOD = 6;
/// She falls faster than other things, by her `addedGravity`.
constexpr double GRAVITY_FACTOR = 620.0 / 570;
/// How far beside her way the position of a piece may lie that still reaches into it.
constexpr double SURROUNDINGS = 450;
/// How far a piece without an id gets from its placement: only a swing leaves it.
constexpr double SWING_RANGE = 170;

bool isSolid(const kiv::IPhysicsShape& shape) {
    return !shape.isSensor() && (shape.contactGroupMask() & tolva::ContactGroups::PLAYER) != 0;
}

void addShapes(Scene& scene, const kiv::GameObject& object, const kiv::IPhysicsBody& body, bool isTarget,
               bool isGround) {
    const Stop& stop = *scene.stop;
    const Motion motion(object, body);
    for (const auto& shape : body.shapes()) {
        // Sensors are left out, except those of a target that need only be touched.
        if (!isSolid(*shape) && !(isTarget && !stop.isLanding()))
            continue;
        const Outline local(*shape);
        const Outline present = local.transformed(motion.poseAfter(0));
        // Only a still piece can be ruled out by where it is now, as a moving one may yet enter
        // the region.
        const bool isRuledOut = stop.region && motion.isStill() && !stop.region->intersects(present.bounds());
        const bool endsTooHigh =
            stop.region && motion.isPlain() && present.bounds().top() < stop.region->top();
        // A shape that is no target is kept, as it can still be in her way. The local outline
        // serves for later poses, the present one for now.
        scene.solids.push_back({local, present, motion, isTarget && !isRuledOut && !endsTooHigh, isGround});
    }
}

} // namespace

// Bodies that are not static are moved by the physics. A static one moves only if it has a
// platform behavior that has started, and otherwise keeps the default kind. The behavior is not
// owned.
Motion::Motion(const kiv::GameObject& object, const kiv::IPhysicsBody& body)
    : _position(object.position()), _rotation(object.rotation()), _velocity(body.velocity()),
      _spin(body.angularVelocity()) {
    if (!body.isStatic()) {
        _kind = object.typeID() == "windMill" ? Kind::Wheel : Kind::Loose;
    } else if (const auto mover = object.getBehaviorByType<tolva::MovingPlatformBehavior>();
               mover && mover->started()) {
        _kind = Kind::Guided;
        _mover = mover.get();
    }
}

Matrix Motion::poseAfter(double seconds) const {
    Point position = _position;
    double rotation = _rotation;
    if (_kind == Kind::Guided) {
        position = _mover->positionAfter(seconds);
    } else if (_kind == Kind::Wheel) {
        rotation += _spin * seconds;
    } else if (_kind == Kind::Loose) {
        // After this time the piece is taken to rest: at a speed of 100 it gets 35 away and no
        // further.
        position += _velocity * std::min(seconds, LOOSE_FORESIGHT);
        rotation += _spin * std::min(seconds, LOOSE_FORESIGHT);
    }
    // Turned before it is moved, so that the piece spins around its own position.
    Matrix pose;
    if (rotation != 0)
        pose.rotate(rotation);
    return pose.translate(position.x, position.y);
}

// For a guided piece this is the average over the update that follows. A wheel gives 0, since it
// turns without changing its position.
Point Motion::velocityAfter(double seconds) const {
    if (_kind == Kind::Guided)
        return (_mover->positionAfter(seconds + UPDATE) - _mover->positionAfter(seconds)) / UPDATE;
    return _kind == Kind::Loose && seconds < LOOSE_FORESIGHT ? _velocity : Point{};
}

double Motion::period() const {
    if (_kind == Kind::Guided)
        return _mover->cycleDuration();
    return isStill() ? 0 : LOOSE_PERIOD;
}

// One box around all target shapes, so it may also cover gaps between them.
Rectangle Scene::targetAfter(double seconds) const {
    Rectangle bounds;
    for (const Solid& solid : solids) {
        if (solid.isTarget)
            bounds = bounds.united(solid.outlineAfter(seconds).bounds());
    }
    return bounds;
}

double Scene::period() const {
    double longest = 0;
    for (const Solid& solid : solids)
        longest = std::max(longest, solid.motion.period());
    return longest;
}

// Without an id, takes the nearest object of the same type around the placement. It gives null if
// the stop has no placement or nothing is close enough.
const kiv::GameObject* findObject(const kiv::Level& level, const Stop& stop) {
    if (!stop.placement)
        return nullptr;
    if (stop.placement->id)
        return level.sceneGraph()->getObject(stop.placement->id).get();

    const Point home = positionOf(*stop.placement);
    const kiv::GameObject* nearest = nullptr;
    // Shrinks with each match, so only a nearer object can replace it.
    double least = stop.placement->typeID == "swingPlatform" ? SWING_RANGE : 10;
    for (const kiv::GameObject& object : level.sceneGraph()->objects()) {
        if (const double distance = (object.position() - home).length();
            distance < least && object.typeID() == stop.placement->typeID) {
            least = distance;
            nearest = &object;
        }
    }
    return nearest;
}

Scene lookAround(const kiv::Level& level, Point feet, const kiv::IPhysicsBody* ground, const Stop& stop) {
    Scene scene{.stop = &stop,
                .gravity =
                    level.getBehaviorByType<kiv::IPhysicsLevelBehavior>()->gravity().y * GRAVITY_FACTOR,
                .wind = level.getBehaviorByType<tolva::WindBehavior>().get()};

    const kiv::GameObject* target = findObject(level, stop);
    Span way;
    way.include(feet.x);
    // Without an object, the way leads to the nearest x within the stop's bounds, which is her own
    // x if she is already between them.
    way.include(target ? target->position().x : std::clamp(feet.x, stop.bounds.left(), stop.bounds.right()));
    for (const kiv::GameObject& object : level.sceneGraph()->objects()) {
        const auto physics = object.getBehaviorByType<kiv::IPhysicsBehavior>();
        if (!physics || object.id() == "player")
            continue;
        const kiv::IPhysicsBody& body = *physics->body();
        // The ground is kept however far away its position is, as she may stand near the end of a
        // wide piece.
        if (&body == ground || way.distanceTo(object.position().x) < SURROUNDINGS)
            addShapes(scene, object, body, &object == target, &body == ground);
    }

    // Makes sure that there is a target, also when the stop has no object or all its shapes were
    // ruled out. The stop's own bounds then stand still in its place.
    if (std::ranges::none_of(scene.solids, &Solid::isTarget))
        scene.solids.push_back({Outline(stop.bounds), Outline(stop.bounds), Motion(), true});
    return scene;
}

} // namespace routes
