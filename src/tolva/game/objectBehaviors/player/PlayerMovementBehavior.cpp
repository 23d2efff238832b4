/*
 * Turns run input, jumps and gravity into her velocity once per update, in a fixed order: run or
 * face, jump, settle on the ground, add gravity, hold her inside the level. A ground contact sets
 * `_framesSinceGroundContact` to 0 and each update counts it up by one; running, jumping, wind and
 * landing ask that counter, through `contactingGround`, whether she is on the ground. The ground
 * is held weakly, and its last velocity is kept so that changes in it can be passed on to her.
 * `configure` must come before `activate`, which looks up the shape named there.
 */
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/input/InputEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/levels/behaviors/input/ILevelInputBehavior.h"
#include "kiv/game/models/ILevelModel.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/math/Geometry.h"
#include "kiv/math/MathUtility.h"
#include "kiv/mvc/ModelManager.h"
#include "tolva/data/GameInputActions.h"
#include "tolva/game/events/ContactEvent.h"
#include "tolva/game/events/JumpEvent.h"
#include "tolva/game/levelBehaviors/GravityBehavior.h"

#include <utility>

namespace tolva {
namespace {

using kiv::MathUtility::sign;

/// How far a jump lifts her at once, so that the next step finds no contact.
constexpr double JUMP_CLEARANCE = 1;

std::shared_ptr<kiv::IMaterialShape> findShape(const kiv::IPhysicsBody& body, const std::string& id) {
    for (const auto& shape : body.shapes()) {
        if (shape->id() == id)
            return as<kiv::IMaterialShape>(shape);
    }
    // A wrong `mainShape` setting thus shows on activation, not in the middle of a run.
    throw Error("Shape not found: " + id);
}

} // namespace

void PlayerMovementBehavior::configure(const Value& configuration) {
    _maxSpeed = configuration.get("maxSpeed", 0);
    _acceleration = configuration.get("acceleration", 0);
    _jumpSpeed = configuration.get("jumpSpeed", 0);
    _addedGravity = configuration.get<Point>("addedGravity");
    _maxGroundSnapDistance = configuration.get("maxGroundSnapDistance", 0);
    _maxGroundSurfaceFrames = configuration.get("maxGroundSurfaceFrames", 0);
    _windAccelerationMultiplier = configuration.get<double>("windAccelerationMultiplier");
    // `traction` divides by this, so it must not be 0.
    _maxSurfaceFriction = configuration.get<double>("maxSurfaceFriction");
    _minSurfaceFrictionAccelerationMultiplier =
        configuration.get<double>("minSurfaceFrictionAccelerationMultiplier");
    _mainShapeID = configuration.get<std::string>("mainShape");
}

void PlayerMovementBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    level()->addEventListener(kiv::InputEvent::ACTION, this, &PlayerMovementBehavior::onInputAction);
    listenForContacts();

    _input = level()->getBehaviorByType<kiv::ILevelInputBehavior>();
    _gravity = level()->getBehaviorByType<GravityBehavior>();
    _mainShape = findShape(*body(), _mainShapeID);
    // Has to be read before the first `run`, which sets the friction to 0 while she is driven and
    // needs this value to put it back.
    _restFriction = _mainShape->friction();

    const Rectangle box = body()->getBoundingBox();
    const Rectangle& levelBounds = sceneGraph()->camera()->levelBounds();
    // The limits are for her position, not her edges: with the level's left at 0, her box's left
    // at 90 and her x at 100, `_minX` is 10.
    _minX = levelBounds.left() - (box.left() - gameObject()->x());
    _maxX = levelBounds.right() - (box.right() - gameObject()->x());

    _inputEnabled = true;
    _jumpAttempted = false;
    _externalMovementAccelerationX = 0;
    _movementAccelerationX = 0;
    _lookDirectionX = 1;
    _lookDirectionForced = false;
    _prevVelocityX = 0;
    // Starts her as airborne, so that her first ground contact counts as a landing.
    _framesSinceGroundContact = LONG_IN_THE_AIR;
    _groundPrevVelocity = {};
}

void PlayerMovementBehavior::deactivate() {
    if (level())
        level()->removeEventListeners(this);
    _groundSurface.reset();
    _groundSubstance.reset();
    _mainShape.reset();
    _gravity.reset();
    _input.reset();
    BodyBehaviorBase::deactivate();
}

void PlayerMovementBehavior::forceLookDirection(int direction) {
    _lookDirectionX = direction < 0 ? -1 : direction;
    _lookDirectionForced = true;
}

void PlayerMovementBehavior::setVelocityX(double velocityX) {
    body()->setVelocity({velocityX, velocity().y});
}

void PlayerMovementBehavior::blow(double acceleration, double windSpeed) {
    if (lagsBehindWind(velocity().x, windSpeed) && !contactingGround())
        body()->accelerate(acceleration * _windAccelerationMultiplier, 0);
}

void PlayerMovementBehavior::update(double frameTime) {
    // Taken out even while input is disabled, so that an old push cannot take effect once input is
    // enabled again.
    const double externalInput = std::exchange(_externalMovementAccelerationX, 0);
    if (_inputEnabled)
        run(externalInput + keyInput(), frameTime);
    else
        faceAlongVelocity();

    const bool jumped = jumpIfAttempted();
    // Noted after running and jumping have set it, so that `land` can tell what an impact has
    // changed.
    _prevVelocityX = velocity().x;

    // Only a contact since the last update snaps her. In the few updates of grace after it she may
    // still jump, but is not pulled back to an edge that she has left.
    if (_framesSinceGroundContact == 0)
        snapToGround(jumped);
    // Must follow `snapToGround`, which compares the ground's present velocity with the one stored
    // here last time.
    _groundPrevVelocity = groundVelocity();

    // Left out in the update of a jump, which so starts at its full speed.
    if (!jumped) {
        const Point gravity = _addedGravity * gravityMultiplier();
        body()->accelerate(gravity.x, gravity.y);
    }
    // Counted after the checks above, so a contact is seen as 0 by one update. With a limit of 3,
    // she can jump in that update and the next three.
    ++_framesSinceGroundContact;
    stayInsideLevel();
}

double PlayerMovementBehavior::gravityMultiplier() const {
    const auto gravity = _gravity.lock();
    return gravity ? gravity->gravityMultiplier() : 1;
}

Point PlayerMovementBehavior::groundVelocity() const {
    // The ground that she left long ago may have been streamed out since.
    const auto ground = _groundSurface.lock();
    // No ground, or one without a body, counts as standing still.
    return ground && ground->body() ? ground->body()->velocity() : Point{};
}

double PlayerMovementBehavior::keyInput() const {
    const auto input = _input.lock();
    if (!input)
        return 0;
    return input->actionIsActive(GameInputActions::MOVE_RIGHT) -
           input->actionIsActive(GameInputActions::MOVE_LEFT);
}

void PlayerMovementBehavior::run(double input, double frameTime) {
    _movementAccelerationX = sign(input);
    // She slides freely while she is driven, and it is friction that stops her afterwards.
    _mainShape->setFriction(input == 0 ? _restFriction : 0);
    if (input == 0)
        return;
    if (!_lookDirectionForced)
        _lookDirectionX = sign(input);

    const double change = input * _acceleration * frameTime * traction();
    const double groundSpeed = contactingGround() ? groundVelocity().x : 0;
    // Input scales the limit too: 0.5 aims at half the top speed.
    const double limit = std::abs(input) * _maxSpeed;

    // Braking always works. Speed beyond the limit, from a trampoline or the wind, is left alone.
    double speed = velocity().x;
    // With a limit of 200 on still ground and a change of 10, 150 becomes 160, 195 stops at 200
    // and 260 stays; a change of -10 brakes 260 to 250. On ground moving at 100, the same limit
    // lets her reach 300.
    if (std::abs(speed + change - groundSpeed) <= limit || sign(speed) != sign(change))
        speed += change;
    else if (std::abs(speed - groundSpeed) <= limit)
        speed = groundSpeed + sign(speed + change) * limit;
    setVelocityX(speed);
}

double PlayerMovementBehavior::traction() const {
    if (!contactingGround())
        return 1;
    return kiv::MathUtility::lerp(_minSurfaceFrictionAccelerationMultiplier, 1,
                                  _groundSurfaceFriction / _maxSurfaceFriction);
}

void PlayerMovementBehavior::faceAlongVelocity() {
    const int direction = sign(velocity().x);
    _movementAccelerationX = direction;
    if (direction == 0 || _lookDirectionForced)
        return;
    const bool upsideDown = kiv::Geometry::theta(0, gameObject()->rotation()) > PI / 2;
    _lookDirectionX = upsideDown ? -direction : direction;
}

bool PlayerMovementBehavior::jumpIfAttempted() {
    const bool jumps = _jumpAttempted && contactingGround();
    if (jumps) {
        const Point before = velocity();
        const double speed = _jumpSpeed;
        // Keeps an upward speed that is already greater: with a jump speed of 300, falling at 50
        // becomes -300, but rising at -400 stays. Under reversed gravity she jumps towards
        // positive y.
        body()->setVelocity(
            {before.x, gravityMultiplier() >= 0 ? std::min(-speed, before.y) : std::max(speed, before.y)});
        gameObject()->dispatchEvent(JumpEvent(JumpEvent::JUMP));
    }
    _jumpAttempted = false;
    return jumps;
}

void PlayerMovementBehavior::snapToGround(bool jumped) {
    const auto ground = _groundSurface.lock();
    const auto substance = _groundSubstance.lock();
    // Ground with any restitution is left to the physics, since snapping would take away the
    // bounce.
    if (!ground || (substance && substance->restitution() != 0))
        return;

    const double standY = getGroundShapeStandPositionY(*ground);
    // With `standY` at 400 and a snap distance of 5, she is left alone at 394 but moved at 396. If
    // she has sunk below 400, she is lifted however deep she is.
    if (std::isnan(standY) || gameObject()->y() < standY - _maxGroundSnapDistance)
        return;

    // A platform that speeds up, slows down or turns takes her along.
    if (!jumped)
        body()->setVelocity(velocity() + groundVelocity() - _groundPrevVelocity);
    gameObject()->setY(jumped ? standY - JUMP_CLEARANCE : standY);
    body()->setPosition({body()->position().x, gameObject()->y()});
}

// Casts rays down through her left edge, right edge and centre, to one box height below her feet,
// and takes the topmost hit, so that she stands on the higher side of a slope or step. `fmin`
// passes over the initial NaN, which remains only if all three miss.
double PlayerMovementBehavior::getGroundShapeStandPositionY(const kiv::IPhysicsShape& shape) const {
    const Rectangle box = body()->getBoundingBox();
    double highest = std::numeric_limits<double>::quiet_NaN();
    for (const double x : {box.left(), box.right(), box.center().x}) {
        if (const auto hit = shape.getRayIntersection({x, box.top()}, {x, box.bottom() + box.height}))
            highest = std::fmin(highest, hit->y);
    }
    // Turns the height of her feet into a body position: with the box's top at 100, its height 40,
    // the body at 120 and a hit at 150, the result is 130.
    return highest - box.height - (box.top() - body()->position().y);
}

void PlayerMovementBehavior::stayInsideLevel() {
    const Point position = body()->position();
    const double x = kiv::MathUtility::clamp(position.x, _minX, _maxX);
    if (x != position.x)
        body()->setPosition({x, position.y});
}

bool PlayerMovementBehavior::isGround(const kiv::Contact& contact) const {
    // Surfaces steeper than 45 degrees count as walls; at exactly 45 they are still ground.
    if (contact.otherShape.shape->isSensor() || std::abs(contact.normal.y) < std::abs(contact.normal.x))
        return false;
    // Without gravity, both halves of her count as the lower one.
    const int down = sign(gravityMultiplier());
    return down * contact.point.y >= down * body()->getBoundingBox().center().y;
}

void PlayerMovementBehavior::onContact(const kiv::Contact& contact) {
    if (!isGround(contact))
        return;

    // Friction is looked up only when the ground changes. Ground that has gone locks to null, so a
    // new shape is taken up even at the same address.
    if (kiv::IPhysicsShape* ground = contact.otherShape.shape; ground != _groundSurface.lock().get()) {
        const auto substance = as<kiv::IMaterialShape>(share(ground));
        _groundSurface = share(ground);
        _groundSubstance = substance;
        _groundSurfaceFriction = substance ? substance->friction() : 1;
    }

    // Must be read before the counter is cleared, or no contact would ever count as a landing.
    const bool wasStanding = contactingGround();
    _framesSinceGroundContact = 0;
    if (!wasStanding)
        land(contact);
}

void PlayerMovementBehavior::land(const kiv::Contact& contact) {
    // The impact must not cost her the speed with which she came.
    const double speed = velocity().x;
    // Coming at 100, she goes on at 80 if the impact threw her back to -20, and at 100 if it
    // slowed her to 60; a gain to 130 is kept.
    if (sign(speed) == -sign(_prevVelocityX))
        setVelocityX(speed + _prevVelocityX);
    else if (std::abs(speed) <= std::abs(_prevVelocityX))
        setVelocityX(_prevVelocityX);

    // Without this, the next snap would take the velocity of a moving platform for a sudden change
    // and add it to hers.
    _groundPrevVelocity = groundVelocity();
    gameObject()->dispatchEvent(ContactEvent(ContactEvent::GROUND_CONTACTED, contact));
}

void PlayerMovementBehavior::onInputAction(const kiv::InputEvent& event) {
    if (event.action != GameInputActions::JUMP || !_inputEnabled)
        return;
    // The jump key also moves the pause menu's focus, which must not leave a jump waiting.
    if (!kiv::ModelManager::getModel<kiv::ILevelModel>()->paused())
        jump();
}

} // namespace tolva
