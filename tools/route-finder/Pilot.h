#pragma once

#include "route-finder/Forecast.h"

namespace kiv {
class IPhysicsShape;
}

namespace tolva {
class IFloodModeBehavior;
class PlayerMovementBehavior;
} // namespace tolva

namespace routes {

/// Going to a place on her ground and keeping it.
struct Stay {
    /// From the end of the ground that lies ahead.
    double distance = 0;
    int updates = 0;
};

/// What she does before she leaves the ground: two stays, and then a run or more of the second stay.
struct Approach {
    int waitingUpdates() const { return first.updates + second.updates; }

    /// Which way is ahead: -1 or 1.
    int direction = 1;
    Stay first;
    Stay second;
    bool runs = true;
};

/// One try at a hop, as plain data that can leave the process in which it was played.
struct Attempt {
    static constexpr int MOST_UPDATES = 2400;

    std::span<const Keys> keys() const { return std::span(pressed).first(updates); }

    std::array<Keys, MOST_UPDATES> pressed;
    int updates = 0;
    bool hasArrived = false;
    bool hasDrowned = false;
    /// How near her feet came to the stop, and where.
    double miss = Stop::FAR;
    Point nearest;
    /// Her motion on arrival.
    Launch arrival;
    int window = 0;
};

/// Plays the game toward one stop, and records the keys.
class Pilot {
public:
    Pilot(tolva::GameHarness& game, const Stop& stop);

    /// False after a death or the win, beyond a door, and when the recording is full.
    bool canPlay() const;
    /// Whether she would jump in the next update.
    bool isOnGround() const;
    bool isOnBouncyGround() const;
    /// Whether she has dropped well below the ground that she last stood on.
    bool hasFallenOff() const;
    bool hasArrived() const;
    double groundFriction() const;
    Launch launch() const;
    Scene scene() const;
    int updates() const { return _attempt.updates; }

    /// Plays one update of it.
    void follow(const Approach& approach);
    /// Jumps or not, and steers until she has arrived or plainly will not.
    void fly(bool jump, const Steering& steering);
    /// The outcome. The game is played on to judge it, and is of no use afterwards.
    Attempt finish();

private:
    std::shared_ptr<kiv::IPhysicsShape> ground() const;
    std::optional<Rectangle> groundBounds() const;
    bool standsOnStop() const;
    int keyToKeep(double x) const;
    int keyToStay(int direction, const Stay& stay) const;
    void hold(int direction, bool jump = false);
    void noteDistanceTo(const Rectangle& target);
    bool findsFooting();

    tolva::GameHarness& _game;
    const Stop& _stop;
    std::shared_ptr<kiv::GameObject> _player;
    std::shared_ptr<tolva::PlayerMovementBehavior> _movement;
    /// Null in a normal game.
    std::shared_ptr<tolva::IFloodModeBehavior> _flood;
    Attempt _attempt;
    int _heldDirection = 0;
    int _heldUpdates = Forecast::SHORTEST_PRESS;
    double _lastGroundY = 0;
    /// Standing on the stop from the beginning is no landing.
    bool _mustLeaveFirst = false;
};

} // namespace routes
