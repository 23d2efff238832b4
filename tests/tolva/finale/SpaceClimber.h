#pragma once

#include "game-harness/GameHarness.h"

namespace tolva {

/// Plays the space section with the arrow keys, by looking where she is, as a person would.
class SpaceClimber {
public:
    explicit SpaceClimber(GameHarness& game) : _game(game) {}

    /// From the last checkpoint until the level is no longer active. Says whether it has been won.
    bool climb();

private:
    void chooseKeys();
    void steerTo(double x);
    void run(int direction);

    GameHarness& _game;
    /// The ledge on which she last stood.
    std::size_t _ledge = 0;
    bool _takingRunUp = false;
};

} // namespace tolva
