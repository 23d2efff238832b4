/*
 * Steers the player up a fixed chain of ledges with the arrow keys, deciding afresh before each
 * game step. climb() loops over chooseKeys(), which reads her position, advances _ledge when she
 * lands and chooses between waiting, a run-up and a course through the air; steerTo() and run()
 * turn that into keys. Moving ledges are computed from the level's elapsed time, so LEDGES has to
 * match the layout and timing of the real level.
 */
#include "tolva/finale/SpaceClimber.h"

#include "kiv/game/levels/Level.h"
#include "tolva/support/Playground.h"

namespace tolva {
namespace {

constexpr double LEDGE_WIDTH = 100;

struct Ledge {
    /// Top left.
    Point corner;
    /// A moving one goes this far and back in four seconds.
    Point travel;

    bool moves() const { return travel != Point{}; }
    // A triangle wave: the factor is 0 at time 0, 1 at 2, 0.5 at 3 and 0 again at 4.
    Point at(double time) const { return corner + travel * (1 - std::abs(std::fmod(time, 4) / 2 - 1)); }
};

/// Each is up and to the left of the one before.
constexpr Ledge LEDGES[] = {
    {{7096, -21925}},     {{6875.5, -21984}},
    {{6700.5, -22091.5}}, {{6483, -22221.5}},
    {{6253, -22374}},     {{6075.5, -22546.5}},
    {{5798, -22704}},     {{5522.5, -22838}, {0, -300}},
    {{5213, -23284}},     {{5042.5, -23448}, {-300, 0}},
    {{4538, -23606.5}},   {{4310.5, -23764}},
    {{4000.5, -23916.5}},
};

/// Whether a run-up that starts now ends in a leap that she can make.
bool isGoodMoment(const Ledge& from, const Ledge& to, double now) {
    constexpr double RUN_UP_TIME = 0.3;
    constexpr double FLIGHT_TIME = 1.5;
    constexpr Point LONGEST_LEAP{340, 170};
    // y grows downwards, so a positive leap goes left and up. From {5798, -22704} to {5522.5,
    // -22838} the rise is 134 plus up to 300, so the moment is good only if that ledge will be
    // less than 36 along its way when she lands.
    const Point leap = from.at(now + RUN_UP_TIME) - to.at(now + RUN_UP_TIME + FLIGHT_TIME);
    return (!from.moves() && !to.moves()) || (leap.x < LONGEST_LEAP.x && leap.y < LONGEST_LEAP.y);
}

} // namespace

bool SpaceClimber::climb() {
    constexpr int TWO_MINUTES = 7200;
    for (int frame = 0; frame < TWO_MINUTES && _game.status() == LevelStatus::Active; ++frame) {
        chooseKeys();
        _game.step();
        if (!_game.hasLevel())
            return false;
    }
    run(0);
    _game.setKey(Key::UP, false);
    return _game.status() == LevelStatus::Won;
}

void SpaceClimber::chooseKeys() {
    const double now = _game.level().elapsedTime().totalSeconds;
    const Point feet = _game.playerPosition() + Point{0, Playground::PLAYER_HEIGHT};
    const bool standing = behaviorOf<PlayerMovementBehavior>(_game.player()).contactingGround();
    // Clamped, because on the last ledge _ledge + 1 would be out of range.
    const auto next = [&] { return LEDGES[std::min(_ledge + 1, std::size(LEDGES) - 1)]; };
    if (standing && std::abs(feet.y - next().at(now).y) < 10 && _ledge + 1 < std::size(LEDGES)) {
        ++_ledge;
        _takingRunUp = false;
    }

    const Point here = LEDGES[_ledge].at(now);
    const Point there = next().at(now);
    // Once begun, a run-up lasts until she lands on the next ledge, even if the moment passes.
    if (standing)
        _takingRunUp = _takingRunUp || isGoodMoment(LEDGES[_ledge], next(), now);
    _game.setKey(Key::UP, standing && _takingRunUp && feet.x < here.x + 12);

    if (standing || !_takingRunUp)
        run(_takingRunUp ? -1 : 0);
    else if (feet.y > there.y) // She keeps clear of its underside until she is above it.
        steerTo(there.x + LEDGE_WIDTH + 20);
    else
        steerTo(there.x + LEDGE_WIDTH * 0.6);
}

void SpaceClimber::steerTo(double x) {
    const auto& movement = behaviorOf<PlayerMovementBehavior>(_game.player());
    const double speed = movement.velocity().x;
    // Where she would come to rest if she braked now: v * |v| / 2a keeps the sign of v. At speed
    // -200 and acceleration 1000 that is 20 further left.
    const double stopsAt = _game.playerPosition().x + speed * std::abs(speed) / (2 * movement.acceleration());
    run(stopsAt > x ? -1 : 1);
}

void SpaceClimber::run(int direction) {
    _game.setKey(Key::LEFT, direction < 0);
    _game.setKey(Key::RIGHT, direction > 0);
}

} // namespace tolva
