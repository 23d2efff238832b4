/*
 * Plays the game update by update toward one stop and records the keys pressed. `follow` plays
 * what comes before the take-off, `fly` the flight, and `finish` judges the result, which uses up
 * the game. All of them press keys through `hold`, which also keeps track of the last ground, of
 * drowning and of how long a direction has been held. In the air, `fly` looks at the scene again
 * and again and lets a forecast choose the next keys.
 */
#include "route-finder/Pilot.h"

#include "kiv/game/levels/Level.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBody.h"
#include "tolva/game/levelBehaviors/IFloodModeBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"
#include "tolva/models/IGameModel.h"
#include "tolva/models/entities/GameState.h"

#include <utility>

namespace routes {
namespace {

/// She keeps this far from the ends of her ground when she stays on it, as a person would.
constexpr double EDGE_MARGIN = 12;
constexpr double PLACE_TOLERANCE = 5;
// Measured from the ground she last stood on, and in a flight from the bottom of the target.
constexpr double FALLEN_OFF = 90;
/// A flight is given up after so many updates on other pieces than the stop; a bounce counts for several.
constexpr int MOST_STRAY_UPDATES = 20;
// Two updates on bouncy ground make 22 and exceed the limit, while one leaves room for a few on
// firm ground.
constexpr int STRAY_BOUNCE = 11;
// The scene is looked at anew after at most this many updates, as moving pieces may not keep to
// the forecast.
constexpr int LONGEST_UNWATCHED = 8;
/// A landing is a footing when she touches ground in so many of the following updates.
constexpr int FOOTING_CONTACTS = 3;
constexpr int FOOTING_UPDATES = 6;
/// Leaves room to pass through a door and to judge a footing.
constexpr int SPARE_UPDATES = 200;

int signOf(double number) {
    return (number > 0) - (number < 0);
}

} // namespace

// `launch` and `standsOnStop` already use the player and her movement here, so those members must
// be declared before the ones that are set from them. With a region, standing on the stop's piece
// at the start rules nothing out, since she may be on another part of it.
Pilot::Pilot(tolva::GameHarness& game, const Stop& stop)
    : _game(game), _stop(stop), _player(share(&game.player())),
      _movement(_player->getBehaviorByType<tolva::PlayerMovementBehavior>()),
      _flood(game.level().getBehaviorByType<tolva::IFloodModeBehavior>()), _lastGroundY(launch().feet.y),
      _mustLeaveFirst(stop.isLanding() && !stop.region && standsOnStop()) {}

// The reserve of SPARE_UPDATES ends normal play at 2200 updates, so that `finish` can still record
// keys.
bool Pilot::canPlay() const {
    return _movement->active() && _movement->inputEnabled() && _game.currentGame().deaths == 0 &&
           updates() < Attempt::MOST_UPDATES - SPARE_UPDATES;
}

bool Pilot::isOnGround() const {
    return _movement->contactingGround();
}

bool Pilot::isOnBouncyGround() const {
    const auto material = as<kiv::IMaterialShape>(ground());
    return isOnGround() && material && material->restitution() > 0;
}

// y grows downward.
bool Pilot::hasFallenOff() const {
    return launch().feet.y > _lastGroundY + FALLEN_OFF;
}

bool Pilot::hasArrived() const {
    if (_game.currentGame().deaths > 0)
        return false;
    // Without a death, movement that has ended means that she went through a door. The checks
    // below need her in play, so this one comes first.
    if (!_movement->active())
        return _stop.kind == Stop::Kind::Door;
    switch (_stop.kind) {
    case Stop::Kind::Landing:
        return !_mustLeaveFirst && standsOnStop() && (!_stop.region || _stop.region->contains(launch().feet));
    case Stop::Kind::CheckPoint:
        // Touching the check point in flight is not enough; she must also be on the ground.
        return isOnGround() && _game.currentGame().lastCheckPointID == _stop.placement->id;
    case Stop::Kind::Bobbers:
        return _game.gameModel().bobbersCollected();
    case Stop::Kind::Win:
        return _game.status() == tolva::LevelStatus::Won;
    case Stop::Kind::Door:
        break;
    }
    return false;
}

double Pilot::groundFriction() const {
    const auto material = as<kiv::IMaterialShape>(ground());
    return material ? material->friction() : 0;
}

Launch Pilot::launch() const {
    return {_player->position() + Point{0, Girl::FEET}, _movement->velocity()};
}

Scene Pilot::scene() const {
    const auto shape = ground();
    return lookAround(_game.level(), launch().feet, shape ? shape->body() : nullptr, _stop);
}

// Gives null unless the surface has both a body and a bounding box, so callers may use either
// without asking.
std::shared_ptr<kiv::IPhysicsShape> Pilot::ground() const {
    const auto shape = _movement->groundSurface();
    return shape && shape->body() && shape->getBoundingBox() ? shape : nullptr;
}

std::optional<Rectangle> Pilot::groundBounds() const {
    const auto shape = ground();
    if (!shape)
        return std::nullopt;
    // Some platforms end in slivers of their own.
    const Rectangle bounds = *shape->getBoundingBox();
    return bounds.width > Girl::HALF_WIDTH ? bounds : shape->body()->getBoundingBox();
}

// The owner must not be null, as `findObject` gives null for a stop without a placement and the
// two would otherwise be equal.
bool Pilot::standsOnStop() const {
    const auto shape = isOnGround() ? ground() : nullptr;
    return shape && shape->body()->owner() && shape->body()->owner() == findObject(_game.level(), _stop);
}

// Chooses the key that brings her to rest at x. A new direction is kept for at least the shortest
// press.
int Pilot::keyToKeep(double x) const {
    if (_heldUpdates < Forecast::SHORTEST_PRESS)
        return _heldDirection;
    const bool hasGrip = isOnGround() && groundFriction() > 0;
    const double braking = isOnGround() ? Girl::traction(groundFriction()) : Girl::ACCELERATION;
    const double speed = _movement->velocityOverGroundX();
    const double offset = x - launch().feet.x;
    // What remains after she has braked and travelled two more updates. At a speed of 200 and a
    // braking of 1000, braking alone takes 200 * 200 / 2000 = 20. The sign of the speed is kept,
    // so moving away adds to the shortfall.
    const double shortfall = offset - speed * (std::abs(speed) / (2 * braking) + 2 * UPDATE);
    // With grip, letting go is enough to stop her, so a slow overshoot needs no key against it.
    if (hasGrip)
        return std::abs(shortfall) < PLACE_TOLERANCE || (shortfall * speed < 0 && std::abs(speed) < 100)
                   ? 0
                   : signOf(shortfall);
    if (std::abs(shortfall) >= PLACE_TOLERANCE)
        return signOf(shortfall);
    // Without grip only the opposite key slows her. It is pressed only if she is faster than the
    // shortest press can cancel, as it would otherwise send her back the other way.
    return std::abs(speed) > braking * Forecast::SHORTEST_PRESS * UPDATE ? -signOf(speed) : 0;
}

int Pilot::keyToStay(int direction, const Stay& stay) const {
    const auto bounds = groundBounds();
    if (!bounds)
        return 0;
    // Never negative, so ground narrower than both margins puts her at its center. On ground from
    // 400 to 600 the room is 88: going right with a distance of 30 leads to 570, and with 0 to 588
    // instead of the very end.
    const double room = std::max(bounds->width / 2 - EDGE_MARGIN, 0.0);
    return keyToKeep(bounds->center().x +
                     direction * std::clamp(bounds->width / 2 - stay.distance, -room, room));
}

void Pilot::hold(int direction, bool jump) {
    // Only the direction counts; pressing jump does not start a new press.
    _heldUpdates = direction == _heldDirection ? _heldUpdates + 1 : 1;
    _heldDirection = direction;
    const Keys keys{static_cast<std::int8_t>(direction), jump};
    _attempt.pressed.at(_attempt.updates++) = keys;
    press(_game, keys);
    // Beyond a door she is out of play, so nothing more is asked about her.
    if (!_movement->active())
        return;
    // Falling into the water from a missed jump is not the flood's doing.
    if (_flood && _flood->waterPositionY() < std::min(launch().feet.y, _lastGroundY))
        _attempt.hasDrowned = true;
    if (isOnGround())
        _lastGroundY = launch().feet.y;
    else
        _mustLeaveFirst = false;
}

// Updates are counted from the start of the recording. With stays of 30 and 20 updates, the first
// covers 0 to 29, the second 30 to 49, and the run starts at 50. Without a run the second stay
// goes on.
void Pilot::follow(const Approach& approach) {
    if (approach.runs && updates() >= approach.waitingUpdates())
        hold(approach.direction);
    else
        hold(keyToStay(approach.direction,
                       updates() < approach.first.updates ? approach.first : approach.second));
}

// A landing is measured to the top of the stop. Other stops can be touched with any part of her,
// so her feet may be up to her height below them. 30 beside and 40 apart make a miss of 50.
void Pilot::noteDistanceTo(const Rectangle& target) {
    const Point feet = launch().feet;
    const double beside =
        Span{target.left() - Girl::HALF_WIDTH, target.right() + Girl::HALF_WIDTH}.distanceTo(feet.x);
    const double apart =
        Span{target.top(), _stop.isLanding() ? target.top() : target.bottom() + Girl::HEIGHT}.distanceTo(
            feet.y);
    if (const double miss = std::hypot(beside, apart); miss < _attempt.miss) {
        _attempt.miss = miss;
        _attempt.nearest = feet;
    }
}

void Pilot::fly(bool jump, const Steering& steering) {
    // A jump adds nothing to a faster bounce.
    jump &= !isOnBouncyGround() || launch().velocity.y > -Girl::JUMP_SPEED;
    const int takeOff = updates();
    int strayUpdates = 0;
    while (canPlay() && strayUpdates <= MOST_STRAY_UPDATES) {
        const Scene surroundings = scene();
        const Rectangle target = surroundings.targetAfter(0);
        const Launch now = launch();
        // Too far below the target to reach it, and still falling.
        if (!jump && now.velocity.y > 0 && !isOnGround() && now.feet.y > target.bottom() + FALLEN_OFF)
            return;

        Plan plan{steering.openingDirection, steering.openingUpdates};
        // Back on firm ground after the take-off, she walks toward the middle of the target
        // instead of following a forecast.
        if (updates() > takeOff && isOnGround() && !isOnBouncyGround())
            plan = {signOf(target.center().x - now.feet.x), Forecast::SHORTEST_PRESS};
        else if (updates() - takeOff >= steering.openingUpdates)
            plan = Forecast(surroundings, jump ? now.jumping() : now, steering).bestPlan(_heldDirection);

        for (int left = std::clamp(plan.updates, Forecast::SHORTEST_PRESS, LONGEST_UNWATCHED);
             left > 0 && canPlay(); --left) {
            // The jump key is down in the first update only.
            hold(plan.direction, std::exchange(jump, false));
            if (hasArrived() || !canPlay())
                return;
            noteDistanceTo(target);
            // In the first two updates she may still touch the ground that she is leaving.
            if (isOnGround() && updates() > takeOff + 2)
                strayUpdates += isOnBouncyGround() ? STRAY_BOUNCE : 1;
        }
    }
}

// Steers toward the middle of the ground while counting contacts, which need not follow each
// other. `canPlay` is asked again after each update, since that update may have ended the game.
bool Pilot::findsFooting() {
    if (isOnBouncyGround())
        return true;
    int contacts = 0;
    for (int update = 0; update < FOOTING_UPDATES && contacts < FOOTING_CONTACTS && canPlay(); ++update) {
        const auto bounds = groundBounds();
        hold(bounds ? signOf(bounds->center().x - launch().feet.x) : 0);
        contacts += canPlay() && isOnGround();
    }
    return contacts == FOOTING_CONTACTS;
}

Attempt Pilot::finish() {
    if (!hasArrived())
        return _attempt;
    if (_stop.kind == Stop::Kind::Door) {
        // The updates until the next level is there belong to the recording.
        while (!_game.hasLevel())
            hold(0);
    } else {
        _attempt.arrival = launch();
    }
    // Copied before the footing is tested, so the keys of that test are not part of the result. An
    // attempt that finds no footing has a miss of 0 but has not arrived.
    Attempt attempt = _attempt;
    attempt.miss = 0;
    attempt.nearest = attempt.arrival.feet;
    attempt.hasArrived = !_stop.isLanding() || findsFooting();
    return attempt;
}

} // namespace routes
