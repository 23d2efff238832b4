/*
 * Looks for a way to reach one stop, in rounds that each try other approaches and share the best
 * attempt so far. An approach is first played through without a jump in a copy of the process,
 * while the forecast tells for each update how a jump would end. Only the promising jumps are then
 * played, also in copies, to measure for how many updates in a row a jump works. Steering,
 * tolerance and the preference for jumping carry over from one round to the next, so the rounds
 * should be run in order.
 */
#include "route-finder/HopFinder.h"

#include "platform/core/Numbers.h"
#include "route-finder/Fork.h"

#include <numeric>
#include <set>
#include <utility>

namespace routes {
namespace {

constexpr double RUN_UP = 190;
constexpr int LEAST_PATIENCE = 150;
constexpr int MOST_PATIENCE = 1600;
constexpr int LONGEST_RUN = 420;
// Forecasting a run is dear, so a wait is judged only every so many updates.
constexpr int WAIT_STEP = 6;
/// Before a timed stop, each round waits so much longer than the last.
constexpr int PAUSE = 40;
constexpr int MOST_PAUSES = 6;
/// A jump need not be put off for longer than this once it has become possible.
constexpr int AMPLE_UPDATES = 26;
// Tolerances are in pixels of forecast miss. The close one trusts the forecast; the wide one also
// lets jumps be played that it says fall well short.
constexpr double CLOSE_TOLERANCE = 3;
constexpr double WIDE_TOLERANCE = 45;
/// She lands on anything narrower with as little speed as she can.
constexpr double ROOM_TO_RUN_ON = 90;

bool isSlippery(const Stop& stop) {
    return stop.placement && stop.placement->typeID.ends_with("Ice");
}

bool isBouncy(const Stop& stop) {
    return stop.placement &&
           (stop.placement->typeID == "mushroom" || stop.placement->typeID.starts_with("bouncy"));
}

/// Keeps her speed where she has room to run on in the same direction.
Steering usualSteering(const Stop& stop, const Stop* next, int direction) {
    // With nothing to go on to, she lands in the middle and at rest.
    if (!next)
        return {};
    const int onward = next->bounds.center().x < stop.bounds.center().x ? -1 : 1;
    // A bounce allows no run-up, so a long way on must begin with the landing.
    if (isBouncy(stop) && std::abs(next->bounds.center().x - stop.bounds.center().x) > RUN_UP)
        return {.aim = 0.8 * onward, .speed = onward * Girl::TOP_SPEED};
    // Speed would be of no use if she has to turn back, and on a narrow piece it would carry her
    // off.
    if (onward != direction || stop.bounds.width < ROOM_TO_RUN_ON)
        return {};
    // Going right, she lands a little left of the middle at 250, or at 150 on ice.
    return {.aim = -0.3 * direction, .speed = direction * Girl::TOP_SPEED * (isSlippery(stop) ? 0.6 : 1)};
}

/// No jump at all is better than any window.
int ease(const Attempt& attempt, const Stop& stop) {
    // More than the wanted window earns nothing: where 8 is wanted, 8 and 12 both count as 8, and
    // 5 as 5. An attempt without a jump counts as 8 too.
    return attempt.window == 0 ? stop.window : std::min(attempt.window, stop.window);
}

} // namespace

// Settles the first guesses from where she stands now; later rounds change all of them but the
// direction and the patience.
HopFinder::HopFinder(tolva::GameHarness& game, const Stop& stop, const Stop* next, unsigned seed)
    : _game(game), _stop(stop), _random(seed), _tolerance(CLOSE_TOLERANCE) {
    const Pilot pilot(game, stop);
    const Scene scene = pilot.scene();
    const double x = pilot.launch().feet.x;
    _direction = scene.targetAfter(0).center().x < x ? -1 : 1;
    // Outside the region she must first get into it, even if the middle of the piece lies the
    // other way.
    if (stop.region && (x < stop.region->left() || x > stop.region->right()))
        _direction = x < stop.region->left() ? 1 : -1;
    // Long enough to see moving pieces through a whole period: one of 240 updates gives a patience
    // of 390.
    _patience = std::min(LEAST_PATIENCE + toInt32(scene.period() / UPDATE), MOST_PATIENCE);
    _steering = usualSteering(stop, next, _direction);
    // A bounce gives back only the height that she brings to it.
    const bool needsHeight = isBouncy(stop) && next &&
                             (isBouncy(*next) || next->bounds.top() < pilot.launch().feet.y + Girl::HEIGHT);
    // Walking or dropping onto the bouncy piece would bring too little height, so jumps are tried
    // first. On bouncy ground she is thrown up anyway.
    _prefersJump = needsHeight && pilot.isOnGround() && !pilot.isOnBouncyGround();
}

// Returns the best attempt of all rounds so far, which may be one that has not arrived.
Attempt HopFinder::search(int round) {
    if (Pilot pilot(_game, _stop); pilot.hasArrived() && !_stop.isLanding())
        return pilot.finish();

    // Round 1 waits 40 updates and round 6 waits 240. These rounds take the place of the fixed
    // ones below, so a timed stop goes from round 0 through the pauses straight to the random
    // search.
    if (_stop.isTimed && round > 0 && round <= MOST_PAUSES) {
        tryApproach({.direction = _direction, .second = {RUN_UP, round * PAUSE}});
        return _best;
    }

    switch (round) {
    case 0:
        tryApproach({_direction});
        break;
    case 1:
        tryApproach({.direction = _direction, .runs = false});
        tryRunUp({.direction = _direction, .second = {RUN_UP}});
        break;
    case 2:
        // Tries the opposite of the usual: to run on if she was to stop, and to stop if she was to
        // run on. This and the two settings below also hold for round 3.
        _steering =
            _steering.speed == 0 ? Steering{-0.5 * _direction, _direction * Girl::TOP_SPEED} : Steering{};
        _tolerance = WIDE_TOLERANCE;
        _prefersJump = true;
        tryApproach({_direction});
        if (!isSatisfied())
            tryRunUp({.direction = _direction, .second = {RUN_UP}});
        break;
    case 3:
        tryApproach({-_direction});
        if (!isSatisfied())
            tryApproach({.direction = _direction, .second = {RUN_UP / 4}, .runs = false});
        if (!isSatisfied())
            tryApproach({.direction = -_direction, .runs = false});
        break;
    default:
        searchAtRandom(round);
    }
    return _best;
}

void HopFinder::searchAtRandom(int round) {
    _steering = {.aim = random(-0.8, 0.8),
                 .speed = random(-1.2, 1.2) * Girl::TOP_SPEED,
                 .ignoresObstacles = random(0, 1) < 0.15};
    if (random(0, 1) < 0.2) {
        _steering.openingDirection = toInt32(random(0, 3)) - 1;
        _steering.openingUpdates = toInt32(random(4, 32));
    }
    _tolerance = _steering.ignoresObstacles || random(0, 1) < 0.3 ? WIDE_TOLERANCE : CLOSE_TOLERANCE;
    // Flips the preference now and then instead of drawing it anew, so it depends on the rounds
    // before.
    _prefersJump ^= random(0, 1) < 0.3;

    // Short delays are the likelier, and all that a crumbling or toppling piece allows.
    const auto delay = [&] { return toInt32(std::pow(random(0, 1), 3) * std::min(_patience, 300)); };
    // The values in braces are evaluated from left to right, so the draws come in a fixed order
    // and a seed gives the same approach again.
    Approach approach{.direction = random(0, 1) < 0.8 ? _direction : -_direction,
                      .first = {random(0, RUN_UP), delay()},
                      .second = {std::pow(random(0, 1), 2) * RUN_UP}};
    // Of three rounds, one looks for a good moment to start its run, one runs after a random
    // delay, and one stays and jumps from there.
    if (round % 3 == 0) {
        tryRunUp(approach);
    } else {
        approach.runs = round % 3 == 1;
        approach.second.updates = approach.runs ? delay() : 0;
        tryApproach(approach);
    }
    // The delay of the first part may have been what spoiled it, so the same is tried without that
    // part and with hardly a wait.
    if (!_best.hasArrived && approach.first.updates > 0)
        tryApproach(
            {.direction = approach.direction, .second = {approach.second.distance, toInt32(random(0, 12))}});
}

void HopFinder::tryRunUp(Approach approach) {
    approach.second.updates = tryOut([&] { return chooseWait(approach); });
    // Once the stop is reached as easily as wanted, only a faster way is of use. If the best takes
    // 200 updates, an approach that waits for more than 140 is not played.
    const bool isTooLate = isSatisfied() && approach.waitingUpdates() > _best.updates - 60;
    if (approach.second.updates >= 0 && !isTooLate)
        tryApproach(approach);
}

/// The shortest stay after which a run promises a wide window, or else the most promising; -1 if she cannot
/// stay.
int HopFinder::chooseWait(Approach approach) const {
    // This plays the game on, so it must be called in a fork, as tryRunUp() does.
    Pilot pilot(_game, _stop);
    approach.runs = false;
    int bestWait = -1;
    double bestPromise = -Stop::FAR;
    // Starts below zero so that the first part's wait passes before counting begins; what is
    // returned is the second part's wait alone.
    for (int wait = -approach.first.updates; wait < _patience && pilot.canPlay() && !pilot.hasFallenOff();
         ++wait) {
        if (wait > 0 && wait % WAIT_STEP == 0 && pilot.isOnGround()) {
            const Scene scene = pilot.scene();
            const auto launches =
                forecastRun(scene, pilot.launch(), approach.direction, pilot.groundFriction());
            int window = 0;
            double leastMiss = Stop::FAR;
            // Every other launch, back from the edge, is enough to tell.
            for (auto index = std::ssize(launches) - 1; index >= 0 && window <= Hop::WIDEST_WINDOW;
                 index -= 2) {
                const double miss = Forecast(scene, launches[index].jumping(), _steering).leastMiss();
                // Each launch looked at stands for two updates.
                window += miss == 0 ? 2 : 0;
                leastMiss = std::min(leastMiss, miss);
            }
            // The margin makes up for the launches skipped: for a window of 8, five of those
            // looked at must hit, not four.
            if (window >= _stop.window + 2)
                return wait;
            // A hit brings the least miss to 0, so any window beats any near miss. The half keeps
            // the earlier wait unless a later one is clearly better.
            if (const double promise = window - leastMiss; promise > bestPromise + 0.5) {
                bestPromise = promise;
                bestWait = wait;
            }
        }
        pilot.follow(approach);
    }
    return bestWait;
}

// Plays the approach without jumping and notes for each update by how much a jump would miss. It
// moves the game on, so it belongs in a fork, and its result is copied back as plain bytes.
HopFinder::Survey HopFinder::survey(const Approach& approach) const {
    Survey survey;
    Pilot pilot(_game, _stop);
    const int end = approach.waitingUpdates() + (approach.runs ? LONGEST_RUN : _patience);
    int promising = 0;
    bool wasOnGround = true;
    for (; survey.updates < end && pilot.canPlay() && !pilot.hasFallenOff() && !pilot.hasArrived();
         pilot.follow(approach)) {
        const int update = survey.updates++;
        const bool hasLeft = std::exchange(wasOnGround, pilot.isOnGround()) && !pilot.isOnGround();
        // Stays so while she waits or is in the air, which rules the update out for a jump.
        survey.misses[update] = Stop::FAR;
        if (update < approach.waitingUpdates())
            continue;

        // The first update at which just letting her fall or bounce should do, either as she
        // leaves the ground or on a bouncy piece.
        if (!survey.drop && (hasLeft || pilot.isOnBouncyGround()) &&
            Forecast(pilot.scene(), pilot.launch(), _steering).leastMiss() <= _tolerance)
            survey.drop = update;
        if (pilot.isOnGround())
            survey.misses[update] =
                static_cast<float>(Forecast(pilot.scene(), pilot.launch().jumping(), _steering).leastMiss());
        promising = survey.misses[update] <= CLOSE_TOLERANCE ? promising + 1 : 0;
        // A stop that is tied to a place may be reached by staying, and a checkpoint by running on.
        if (promising >= AMPLE_UPDATES && _stop.isLanding() && !_stop.region)
            break;
    }
    survey.walk = pilot.finish();
    return survey;
}

/// The first stretch that promises the wanted window, or else the longest, or else the nearest miss.
HopFinder::Range HopFinder::promisingUpdates(const Survey& survey) const {
    // Nothing is promising if no jump was possible at all; the range is then empty.
    const auto misses = std::span(survey.misses).first(survey.updates);
    const auto least = std::ranges::min_element(misses);
    if (least == misses.end() || *least >= Stop::FAR)
        return {};
    const int nearest = static_cast<int>(least - misses.begin());
    // With the wide tolerance, one good forecast shows that the stop is within reach, so misses
    // above 15 pixels are no longer worth playing.
    const double tolerance =
        *least <= CLOSE_TOLERANCE && _tolerance > CLOSE_TOLERANCE ? WIDE_TOLERANCE / 3 : _tolerance;

    Range best{nearest, nearest};
    for (Range range; range.last + 1 < survey.updates;) {
        if (misses[++range.last] > tolerance) {
            // Stretches are judged as they end. For a window of 8, the first one longer than 8 is
            // taken, even if a longer one follows.
            if (best.size() > _stop.window)
                break;
            range.first = range.last + 1;
        } else if (range.size() > best.size()) {
            best = range;
        }
    }
    best.last = std::min(best.last, best.first + 2 * AMPLE_UPDATES);
    return best;
}

// Something that needs no timing is preferred, so a drop and the walk itself come before the
// jumps, unless a jump is preferred. In that case jumps that fail are not tried a second time at
// the end.
void HopFinder::tryApproach(const Approach& approach) {
    const Survey found = tryOut([&] { return survey(approach); });
    const Range range = promisingUpdates(found);
    if (_prefersJump && tryJumps(approach, range))
        return;
    if (found.drop && consider(tryOut([&] { return fly(approach, *found.drop, false); })))
        return;
    if (!consider(found.walk) && !_prefersJump)
        tryJumps(approach, range);
}

bool HopFinder::tryJumps(const Approach& approach, Range range) {
    if (range.size() == 0)
        return false;
    // Each update is played once at most, however often it is asked about. Trials still running on
    // return are killed with the map.
    std::map<int, Trial<Attempt>> jumps;
    const auto start = [&](int update) -> Trial<Attempt>& {
        return jumps.try_emplace(update, [&] { return fly(approach, update, true); }).first->second;
    };
    const auto works = [&](int update) { return start(update).result().hasArrived; };
    // The last update that works on the way from one that does to a limit.
    const auto edge = [&](int inside, int limit) {
        if (works(limit))
            return limit;
        // Halves the distance, with inside always an update that works and limit one that fails.
        // From 20, which works, to 12, which fails: 16 works, 14 fails, 15 works, and 15 is the
        // edge. A gap in between can go unnoticed.
        while (std::abs(limit - inside) > 1) {
            const int between = std::midpoint(limit, inside);
            (works(between) ? inside : limit) = between;
        }
        return inside;
    };

    const int middle = std::midpoint(range.first, range.last);
    // For a range from 10 to 30 these are 20, 25 and 15. The later two are played only if those
    // before them fail.
    const std::array seeds{middle, std::midpoint(range.last, middle), std::midpoint(range.first, middle)};
    constexpr int WIDEST = Hop::WIDEST_WINDOW;
    const auto firstAround = [&](int update) {
        return std::max(range.first, std::min(update - WIDEST / 2, range.last - WIDEST + 1));
    };
    // Most often the forecast is right, and these are all the jumps that have to be played.
    const Range expected{firstAround(middle), std::min(range.last, firstAround(middle) + WIDEST - 1)};
    // Starting does not wait, so these copies play side by side while the first result is awaited.
    for (const int update :
         {middle, expected.first, expected.last, std::midpoint(expected.last, expected.first)})
        start(update);

    const auto seed = std::ranges::find_if(seeds, works);
    if (seed == seeds.end()) {
        // None arrives, but the nearest miss may still be the best so far. The set drops the seeds
        // that coincide in a short range.
        for (const int update : std::set(seeds.begin(), seeds.end()))
            consider(start(update).result());
        return false;
    }

    const int firstTried = firstAround(*seed);
    Range window{edge(*seed, firstTried)};
    window.last = edge(*seed, std::min(range.last, window.first + WIDEST - 1));
    // If even the first update tried works, the window may begin earlier. It is followed back only
    // as far as the widest window allows.
    if (window.first == firstTried)
        window.first = edge(window.first, std::max(range.first, window.last - WIDEST + 1));

    const int center = std::midpoint(window.last, window.first);
    const bool isWhole = works(center);
    // Jumping in the middle leaves room on both sides. If the middle fails, the window has a gap,
    // and only the seed is known to work, so it counts as 1.
    Attempt attempt = start(isWhole ? center : *seed).result();
    if (std::ranges::any_of(attempt.keys(), &Keys::jump))
        attempt.window = isWhole ? window.size() : 1;
    return consider(attempt);
}

// Follows the approach as the survey did, so that she leaves from the very state in which that
// update was judged.
Attempt HopFinder::fly(const Approach& approach, int update, bool jump) const {
    Pilot pilot(_game, _stop);
    while (pilot.updates() < update)
        pilot.follow(approach);
    pilot.fly(jump, _steering);
    return pilot.finish();
}

// Tells whether this attempt arrived, not whether it became the best. Any arrival beats any miss;
// among arrivals the easier wins and then the faster, so with 8 wanted a window of 8 in 300
// updates beats one of 5 in 100.
bool HopFinder::consider(const Attempt& attempt) {
    const auto rank = [&](const Attempt& ranked) {
        return ranked.hasArrived ? std::tuple(ease(ranked, _stop), -static_cast<double>(ranked.updates))
                                 : std::tuple(-1, -ranked.miss);
    };
    // Remembered over all attempts, even when the one that drowned is not kept.
    const bool hasDrowned = _best.hasDrowned || attempt.hasDrowned;
    if (rank(attempt) > rank(_best))
        _best = attempt;
    _best.hasDrowned = hasDrowned;
    return attempt.hasArrived;
}

bool HopFinder::isSatisfied() const {
    return _best.hasArrived && ease(_best, _stop) == _stop.window;
}

double HopFinder::random(double from, double to) {
    // The divisor is one more than the largest draw, so the upper end is never reached.
    return std::lerp(from, to, static_cast<double>(_random()) / (std::mt19937::max() + 1.0));
}

} // namespace routes
