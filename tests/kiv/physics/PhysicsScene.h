/*
 * Sets up a physics world for tests, with helpers that make bodies, joints and listeners and move
 * time on by fixed steps. make() and join() leave their result outside the world, while add() and
 * the helpers built on it put the body in. PhysicsTest gives each test a world of its own.
 */
#pragma once

#include "kiv/game/physics/PhysicsBodyConfiguration.h"
#include "kiv/game/physics/PhysicsLevelBehavior.h"

#include <gmock/gmock.h>

namespace kiv {

using Body = std::shared_ptr<IPhysicsBody>;

// Compares the coordinates one by one, not by distance, and includes the bounds. NaN never
// matches.
MATCHER_P3(IsNear, x, y, tolerance, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ")";
    return std::abs(arg.x - x) <= tolerance && std::abs(arg.y - y) <= tolerance;
}

/// Keeps what it hears, and then runs the test's own step.
struct ContactProbe : Object {
    ContactListener listener() { return {this, &ContactProbe::onContact}; }

    // The contact is stored first, so that the action can read it as heard.back().
    void onContact(const Contact& contact) {
        heard.push_back(contact);
        if (then)
            then();
    }

    std::vector<Contact> heard;
    std::function<void()> then;
};

/// A running physics world without a level around it.
class PhysicsScene {
public:
    static constexpr double GRAVITY = 570;

    PhysicsScene() {
        // The settings go in before the world starts.
        physics.configure(ValueMap{{"gravity", Point{0, GRAVITY}}, {"iterations", 3}});
        physics.activate();
    }

    Body make(ShapeConfigurations shapes, BodySettings settings = {}) const {
        const Body body = physics.createBody();
        as<IConfigurable>(body)->configure(
            std::make_shared<PhysicsBodyConfiguration>(std::move(shapes), settings));
        return body;
    }

    Body add(Point position, ShapeConfigurations shapes, BodySettings settings = {}) {
        const Body body = make(std::move(shapes), settings);
        // Placed before it enters the world, so it never touches anything at the origin.
        body->setPosition(position);
        physics.addBody(*body);
        return body;
    }

    /// 20 px square about its origin. By default it has mass 4 and does not bounce.
    Body addBox(Point position, BodySettings settings = {}, ShapeSettings material = {.restitution = 0}) {
        return add(position, {rectangleShape({-10, -10, 20, 20}, std::move(material))}, settings);
    }

    /// Its top is at y = 0.
    Body addGround() {
        return add({}, {rectangleShape({-1000, 0, 2000, 20}, {.friction = 3, .restitution = 0})},
                   {.isStatic = true});
    }

    /// A fixed point that touches nothing.
    Body addAxle(Point position) { return add(position, {}, {.isStatic = true}); }

    /// Still to be added.
    template <class Joint>
    std::shared_ptr<Joint> join(const Body& first, const Body& second) const {
        const auto joint = physics.createJoint<Joint>();
        joint->setBody1(first);
        joint->setBody2(second);
        return joint;
    }

    // The caller must keep the probe: once it is gone, nothing is heard.
    std::shared_ptr<ContactProbe> listenTo(const Body& body) {
        const auto probe = std::make_shared<ContactProbe>();
        physics.addContactListener(*body, probe->listener());
        return probe;
    }

    // Sixty steps are one second, and a count of zero or less does nothing.
    void step(int count = 1) {
        while (count-- > 0)
            physics.update(1.0 / 60);
    }

    // Must stay above the reference, which is initialized from it.
    const std::shared_ptr<PhysicsLevelBehavior> behavior =
        std::make_shared<PhysicsLevelBehavior>("physics", nullptr);
    PhysicsLevelBehavior& physics = *behavior;
};

class PhysicsTest : public testing::Test, public PhysicsScene {};

} // namespace kiv
