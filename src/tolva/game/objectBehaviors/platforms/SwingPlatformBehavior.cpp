/*
 * Builds the swing from physics parts alone: activation adds an axle body and links the platform's
 * body to it with one distance joint per local anchor. There is no update, as the physics world
 * does the swinging.
 */
#include "tolva/game/objectBehaviors/platforms/SwingPlatformBehavior.h"

#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/joints/IDistanceJoint.h"
#include "tolva/game/objectBehaviors/Axle.h"

namespace tolva {

namespace {

constexpr double AXLE_RADIUS = 1;

} // namespace

void SwingPlatformBehavior::configure(const Value& configuration) {
    _axleOffset = configuration.get<Point>("axleOffset");
    _localAnchors = configuration.get<std::vector<Point>>("localAnchors");
}

void SwingPlatformBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    // The offset turns with the platform, so one that is restored in mid-swing finds its old axle again.
    const Point offset = Matrix().rotate(gameObject()->rotation()).transformPoint(_axleOffset);
    // The axle has to exist before the rods, since addRod attaches each one to it.
    _axleBody = addAxle(physics(), gameObject()->position() + offset, AXLE_RADIUS);
    for (const Point anchor : _localAnchors)
        addRod(anchor);
}

void SwingPlatformBehavior::deactivate() {
    // The joints refer to the axle body, so they are removed before it.
    for (const auto& joint : _joints)
        physics().removeJoint(*joint);
    _joints.clear();
    if (_axleBody)
        physics().removeBody(*_axleBody);
    _axleBody.reset();
    BodyBehaviorBase::deactivate();
}

void SwingPlatformBehavior::addRod(Point localAnchor) {
    const auto rod = physics().createJoint<kiv::IDistanceJoint>();
    rod->setBody1(body());
    rod->setBody2(_axleBody);
    rod->setAnchor1(localAnchor);
    physics().addJoint(*rod);
    // Kept so that deactivate can remove exactly the joints that were added here.
    _joints.push_back(rod);
}

} // namespace tolva
