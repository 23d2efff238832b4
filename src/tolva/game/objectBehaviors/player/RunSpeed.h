#pragma once

namespace tolva {

class PlayerMovementBehavior;

/// How fast the girl's legs go, which is not how fast she moves: they scramble on ice and rest on a
/// moving platform. In the air they take her true speed, so that she lands running.
class RunSpeed {
public:
    /// In pixels per second, whichever way she runs.
    double magnitude() const;
    bool isRunning() const { return _speed != 0; }

    void update(const PlayerMovementBehavior& movement, double frameTime);

private:
    double _speed = 0;
};

} // namespace tolva
