#pragma once

#include "route-finder/Guide.h"
#include "route-finder/Outline.h"

namespace kiv {
class IPhysicsBody;
}

namespace tolva {
class MovingPlatformBehavior;
class WindBehavior;
} // namespace tolva

namespace routes {

/// The seconds of one update.
inline constexpr double UPDATE = 1 / Stage::FRAME_RATE;

/// How a piece is expected to move: exactly for a moving platform, roughly for a loose one.
class Motion {
public:
    Motion() = default;
    Motion(const kiv::GameObject& object, const kiv::IPhysicsBody& body);

    bool isStill() const { return _kind == Kind::Fixed; }
    /// Whether its sides stay upright and where they are.
    bool isPlain() const { return isStill() && _rotation == 0; }
    Matrix poseAfter(double seconds) const;
    Point velocityAfter(double seconds) const;
    /// The seconds after which waiting for it brings nothing new.
    double period() const;

private:
    enum class Kind { Fixed, Guided, Loose, Wheel };

    Kind _kind = Kind::Fixed;
    Point _position;
    double _rotation = 0;
    Point _velocity;
    double _spin = 0;
    const tolva::MovingPlatformBehavior* _mover = nullptr;
};

/// One shape that she can run into.
struct Solid {
    Outline outlineAfter(double seconds) const {
        return motion.isStill() ? present : local.transformed(motion.poseAfter(seconds));
    }

    Outline local;
    Outline present;
    Motion motion;
    bool isTarget = false;
    /// Part of the piece that she last stood on.
    bool isGround = false;
};

/// What a forecast needs to know of the level at one moment. It holds until the game steps.
struct Scene {
    /// Around the target's shapes.
    Rectangle targetAfter(double seconds) const;
    /// The seconds after which waiting brings nothing new.
    double period() const;

    const Stop* stop = nullptr;
    std::vector<Solid> solids;
    /// In pixels per second squared.
    double gravity = 0;
    /// Null in a level without wind.
    const tolva::WindBehavior* wind = nullptr;
};

/// The object that a stop names; null while it is not in the world.
const kiv::GameObject* findObject(const kiv::Level& level, const Stop& stop);
/// The surroundings of the way from her feet to a stop. `ground` may be null.
Scene lookAround(const kiv::Level& level, Point feet, const kiv::IPhysicsBody* ground, const Stop& stop);

} // namespace routes
