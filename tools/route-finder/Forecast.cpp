/*
 * Predicts her flight from a launch in two passes. The constructor works out what no key changes,
 * update by update: height, fall speed, wind, target and barriers. search() then replays many
 * flights sideways over those same steps: advance() moves one by an update, collide() settles what
 * it touches, arrive() prices an arrival, and the cheapest becomes the plan. leastMiss() starts
 * from a rough reach and searches only when that comes close. forecastRun() lists the launches
 * that a run along the ground offers.
 */
#include "route-finder/Forecast.h"

#include "tolva/game/levelBehaviors/WindBehavior.h"

namespace routes {
namespace {

constexpr std::size_t LONGEST_FLIGHT = 400;
constexpr std::size_t LONGEST_RUN = 120;
/// The physics engine lets nothing move faster.
constexpr double TERMINAL_SPEED = 1200;
/// Her acceleration for each px/s of wind.
constexpr double WIND_GRIP = 5;
/// How far under a surface her feet may have been for her to come down on it rather than hit its side.
constexpr double LEVEL_TOLERANCE = 0.5;
constexpr double SLOPE_TOLERANCE = 6;
/// Nearer than this, a miss may be the forecast's own mistake and is worth a closer look.
constexpr double NEAR_MISS = 4;
// Lower is better: a miss of 5 costs 105 before any keys, while an arrival pays 0.3 for brushing a
// side and 0.03 for each change of key.
constexpr double COST_OF_MISSING = 100;
constexpr double COST_OF_BRUSHING = 0.3;
constexpr double COST_OF_A_KEY = 0.03;

double square(double number) {
    return number * number;
}

// Speed beyond the top, as from wind, is kept rather than cut back. A direction of 0 would return
// a standstill, so move() skips the call when no key is held.
double accelerated(double velocity, int direction, double acceleration) {
    if (velocity * direction >= Girl::TOP_SPEED)
        return velocity;
    return direction * std::min(velocity * direction + acceleration * UPDATE, Girl::TOP_SPEED);
}

// Wind pushes only until she keeps pace with it: at wind 100 a velocity of 40 grows, one of 120
// does not. The key's acceleration comes after the step, so it first shows in the next update's
// position.
void move(double& x, double& velocity, int direction, double wind) {
    if (wind * (wind - velocity) > 0)
        velocity += wind * WIND_GRIP * UPDATE;
    x += velocity * UPDATE;
    if (direction != 0)
        velocity = accelerated(velocity, direction, Girl::ACCELERATION);
}

Span stretchAround(double x) {
    return {x - Girl::HALF_WIDTH, x + Girl::HALF_WIDTH};
}

} // namespace

// Up is negative, so the smaller velocity.y keeps a rise that is already faster than the jump.
Launch Launch::jumping() const {
    // The update of the jump is spared her added gravity, and she is lifted by a pixel.
    return {feet + velocity * UPDATE - Point{0, 1},
            {velocity.x, std::min(velocity.y, -Girl::JUMP_SPEED) - 1},
            delay + UPDATE};
}

Forecast::Forecast(const Scene& scene, const Launch& launch, const Steering& steering)
    : _stop(*scene.stop), _launch(launch), _steering(steering) {
    double feetY = launch.feet.y;
    double velocityY = launch.velocity.y;
    for (double seconds = launch.delay + UPDATE; _steps.size() < LONGEST_FLIGHT; seconds += UPDATE) {
        velocityY = std::min(velocityY + scene.gravity * UPDATE, TERMINAL_SPEED);
        feetY += velocityY * UPDATE;
        Rectangle target = scene.targetAfter(seconds);
        if (_stop.region) {
            target.setLeft(std::max(target.left(), _stop.region->left() + Girl::HALF_WIDTH));
            target.setRight(std::min(target.right(), _stop.region->right() - Girl::HALF_WIDTH));
        }
        const std::size_t firstBarrier = _barriers.size();
        addBarriers(scene, feetY, seconds);
        _steps.push_back({feetY, velocityY, scene.wind ? scene.wind->getWindSpeed(feetY - Girl::FEET) : 0,
                          target, firstBarrier, _barriers.size()});
        // Once she falls past the target, later steps are of no use. The test follows the push, so
        // there is at least one step for advance() to read.
        if (velocityY > 0 && feetY - (_stop.isLanding() ? 0 : Girl::HEIGHT) > target.bottom())
            break;
    }
}

// Barriers keep pointers to the scene's solids, which must stay in place while the forecast is in
// use.
void Forecast::addBarriers(const Scene& scene, double feetY, double seconds) {
    for (const Solid& solid : scene.solids) {
        if (_steering.ignoresObstacles && !solid.isTarget)
            continue;
        const Rectangle& box = solid.present.bounds();
        // A cheap filter before the outline is computed; it counts on no solid covering more
        // height than this.
        const double travel = solid.motion.isStill() ? 0 : Girl::TOP_SPEED * seconds;
        if (box.top() - travel > feetY || box.bottom() + travel < feetY - Girl::HEIGHT)
            continue;
        // The stretch is widened by her half width on both sides, so that advance() can test her
        // centre alone.
        const Outline outline = solid.outlineAfter(seconds);
        if (const Span width = outline.widthWithin({feetY - Girl::HEIGHT, feetY}); !width.isEmpty())
            _barriers.push_back({{width.low - Girl::HALF_WIDTH, width.high + Girl::HALF_WIDTH},
                                 outline,
                                 solid.motion.velocityAfter(seconds),
                                 &solid});
    }
}

// Without a landing, her body meets the target while her feet are between its top and one body
// height below its bottom.
double Forecast::missAt(const Step& step, double horizontalMiss) const {
    if (!_stop.isLanding())
        return horizontalMiss +
               Span{step.target.top(), step.target.bottom() + Girl::HEIGHT}.distanceTo(step.feetY);
    // On the way up, passing the target's height is no help.
    return step.velocityY < 0 ? Stop::FAR : horizontalMiss + std::abs(step.feetY - step.target.top());
}

void Forecast::advance(Flight& flight, int direction) const {
    const Step& step = _steps[flight.step];
    move(flight.x, flight.velocityX, direction, step.wind);
    for (std::size_t index = step.firstBarrier; index < step.barrierEnd && !flight.hasEnded; ++index) {
        if (const Barrier& barrier = _barriers[index];
            flight.x > barrier.stretch.low && flight.x < barrier.stretch.high)
            collide(flight, step, barrier);
    }
    const Span over{step.target.left() - Girl::HALF_WIDTH, step.target.right() + Girl::HALF_WIDTH};
    // The added 1 keeps a mere pass above 0, so a miss of 0 means that arrive() was reached.
    flight.miss = std::min(flight.miss, 1 + missAt(step, over.distanceTo(flight.x)));
    if (++flight.step == _steps.size())
        flight.hasEnded = true;
}

void Forecast::collide(Flight& flight, const Step& step, const Barrier& barrier) const {
    if (barrier.solid->isTarget && !_stop.isLanding())
        return arrive(flight, step, barrier);

    const Span height = barrier.outline.heightWithin(stretchAround(flight.x));
    // Undoes this step's fall exactly, because the constructor changes the velocity before the
    // height. Where her feet were tells a landing from a bumped head or a side.
    const double formerFeetY = step.feetY - step.velocityY * UPDATE;
    const bool isPlain = barrier.solid->motion.isPlain();
    if (formerFeetY <= height.low + (isPlain ? LEVEL_TOLERANCE : SLOPE_TOLERANCE)) {
        if (step.velocityY < barrier.velocity.y && (isPlain || barrier.solid->isGround))
            return;
        if (barrier.solid->isTarget && (!_stop.region || _stop.region->contains({flight.x, height.low})))
            return arrive(flight, step, barrier);
        // She has come down on something other than the stop, or outside its region.
        flight.hasEnded = true;
    } else if (formerFeetY - Girl::HEIGHT >= height.high - (isPlain ? LEVEL_TOLERANCE : SLOPE_TOLERANCE)) {
        flight.hasEnded = true;
    } else {
        const bool isLeftOfIt = flight.x - barrier.stretch.low < barrier.stretch.high - flight.x;
        flight.x = isLeftOfIt ? barrier.stretch.low : barrier.stretch.high;
        flight.velocityX = barrier.velocity.x;
        // Set, not added, so brushing several updates in a row costs the same as once. arrive()
        // adds to it.
        flight.cost = COST_OF_BRUSHING;
    }
}

void Forecast::arrive(Flight& flight, const Step& step, const Barrier& barrier) const {
    const double halfWidth = std::max(step.target.width / 2, Girl::HALF_WIDTH);
    const double offset = flight.x - step.target.center().x;
    const double overhang = std::max(std::abs(offset) - (halfWidth - Girl::HALF_WIDTH), 0.0);
    // The aim is a share of the half width: on a target 100 wide and wider than she is, an aim of
    // 0.5 costs nothing 25 px right of the centre. Speed is measured against the barrier's own.
    flight.cost += square(offset / halfWidth - _steering.aim) + square(overhang / Girl::HALF_WIDTH) +
                   square((flight.velocityX - barrier.velocity.x - _steering.speed) / Girl::TOP_SPEED);
    flight.miss = 0;
    flight.hasEnded = true;
}

// Tries each first key, held to the end or changed once for another.
Plan Forecast::search(int heldDirection, bool anyWillDo) const {
    // Longer flights try fewer moments for the change: every 2nd update below 80 steps, every 7th
    // at 400.
    const int stride = 2 + static_cast<int>(_steps.size()) / 80;
    Plan best;
    // Takes the flight by value, so each trial runs to its end while the caller's flight goes on
    // from the change. At equal cost the earlier plan stays.
    const auto finish = [&](Flight flight, int first, int updates, int second) {
        while (!flight.hasEnded)
            advance(flight, second);
        const double cost = (flight.miss > 0 ? COST_OF_MISSING + flight.miss : flight.cost) +
                            COST_OF_A_KEY * ((first != heldDirection) + (second != first));
        if (cost < best.cost)
            best = {first, updates, flight.miss, cost};
    };

    for (const int first : {0, 1, -1}) {
        Flight flight{_launch.feet.x, _launch.velocity.x};
        int updates = 0;
        while (!flight.hasEnded && !(anyWillDo && best.miss == 0)) {
            advance(flight, first);
            if (++updates < SHORTEST_PRESS || updates % stride != 0)
                continue;
            for (const int second : {0, 1, -1}) {
                if (second != first)
                    finish(flight, first, updates, second);
            }
        }
        finish(flight, first, updates, first);
    }
    return best;
}

Plan Forecast::bestPlan(int heldDirection) const {
    return search(heldDirection, false);
}

double Forecast::leastMiss() const {
    // Most launches are ruled out by how far she could get with nothing in her way.
    Span reach{_launch.feet.x, _launch.feet.x};
    double leftward = _launch.velocity.x;
    double rightward = _launch.velocity.x;
    double least = Stop::FAR;
    for (const Step& step : _steps) {
        move(reach.low, leftward, -1, step.wind);
        move(reach.high, rightward, 1, step.wind);
        // Zero as soon as her body, not just her centre, could touch the target.
        const double gap =
            std::max({step.target.left() - reach.high, reach.low - step.target.right(), Girl::HALF_WIDTH}) -
            Girl::HALF_WIDTH;
        // The allowance of one update's fall catches a target that she passes between two steps.
        const bool isAtItsHeight =
            step.feetY >= step.target.top() && step.feetY <= step.target.bottom() + step.velocityY * UPDATE;
        least = std::min(least, isAtItsHeight && gap == 0 ? 0 : missAt(step, gap));
    }
    // The reach ignores obstacles, so a promising result is checked by flights that collide; the
    // first arrival is enough there.
    return least > NEAR_MISS ? least : search(0, true).miss;
}

std::vector<Launch> forecastRun(const Scene& scene, Launch start, int direction, double friction) {
    const auto ground = std::ranges::find_if(scene.solids, &Solid::isGround);
    if (ground == scene.solids.end())
        return {};

    std::vector<Launch> launches;
    // Speed is held relative to the ground, whose own velocity is added back for each launch.
    double speed = start.velocity.x - ground->motion.velocityAfter(0).x;
    for (Launch launch = start; launches.size() < LONGEST_RUN;) {
        launches.push_back(launch);
        launch.delay += UPDATE;
        const Point carried = ground->motion.velocityAfter(launch.delay);
        speed = accelerated(speed, direction, Girl::traction(friction));
        launch.velocity = carried + Point{speed, 0};
        launch.feet += launch.velocity * UPDATE;

        double surface = Stop::FAR;
        for (const Solid& solid : scene.solids) {
            const double top =
                solid.isGround
                    ? solid.outlineAfter(launch.delay).heightWithin(stretchAround(launch.feet.x)).low
                    : Stop::FAR;
            if (std::abs(top - launch.feet.y) < std::abs(surface - launch.feet.y))
                surface = top;
        }
        // Stays huge when no ground is found, which ends the run below just as a ledge or a wall
        // over 12 px does.
        const double drop = surface - launch.feet.y;
        if (std::abs(drop) > 2 * SLOPE_TOLERANCE)
            break;
        // Gravity's pull along the slope, taken sideways: a slope of 0.5 gives 0.5 / 1.25 = 0.4 of
        // it. Running downhill gains speed in either direction, as drop and speed set the sign. At
        // 30 or slower the division would blow up small drops, so the slope counts as 0.
        if (const double slope = std::abs(speed) > 30 ? drop / (speed * UPDATE) : 0; std::abs(slope) < 1)
            speed += scene.gravity * slope / (1 + square(slope)) * UPDATE;
        launch.feet.y = surface;
    }
    return launches;
}

} // namespace routes
