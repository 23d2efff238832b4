/*
 * Looks for a way over the stops by growing a tree of landings. Each turn of run picks the landing
 * with the least reluctance, plays one round of HopFinder from it, and either adds the landing
 * that this gives or notes the nearest miss. Counts of rounds, lateness and tight jumps shift the
 * choice, so the search falls back to earlier landings by itself. Rounds that are likely to follow
 * may start early, but their results are taken up one at a time, in order of urgency.
 */
#include "route-finder/Search.h"

#include "route-finder/Fork.h"
#include "route-finder/HopFinder.h"

#include <deque>
#include <fmt/format.h>

namespace routes {
namespace {

constexpr int MOST_VAIN_ROUNDS = 60;
/// The rounds that a new landing gets before any older one has another.
constexpr int FIRST_ROUNDS = 2;

// What makes a landing less urgent to go on from, in units of one round spent on it.
constexpr double PER_ROUND_AT_ITS_STOP = 0.5;
constexpr double PER_PAUSE = 0.7;
constexpr double PER_STOP_BEHIND = 2.5;
constexpr double FOR_A_TIGHT_JUMP = 7;
constexpr double PER_MISSING_UPDATE = 2;
constexpr double PER_SECOND_LOST = 1;
constexpr double MOST_FOR_LOST_TIME = 4;

/// One way of having reached a stop.
struct Landing {
    const Landing* previous = nullptr;
    /// How many stops she has reached.
    std::size_t stage = 0;
    Hop hop;
    Launch motion;
    int updates = 0;
    /// By how many updates the window of its jump is too narrow.
    int shortfall = 0;
    int rounds = 0;
};

Route routeTo(const Landing& landing) {
    Route route;
    for (const Landing* step = &landing; step->previous; step = step->previous)
        route.insert(route.begin(), step->hop);
    return route;
}

/// Goes on from the furthest landing while that works. The longer it does not, the further back it looks for
/// other landings.
class Search {
public:
    Search(tolva::GameHarness& game, const std::vector<Stop>& stops, const SearchOptions& options)
        : _game(game), _stops(stops), _options(options), _roundsAt(stops.size() + 1),
          _earliestAt(stops.size() + 1, std::numeric_limits<int>::max()) {
        // The start is a landing too, at stage 0, so the tables have one entry more than there are
        // stops.
        add({});
    }

    // Reaching the last stop by a tight jump need not end the search: reluctance can put other
    // landings first, and the remaining rounds may bring a better arrival. Once they are used up,
    // the first landing at the last stop is taken.
    SearchResult run() {
        while (_vainRounds < MOST_VAIN_ROUNDS * _options.effort) {
            Landing& landing = mostUrgent();
            if (landing.stage == _stops.size())
                return {routeTo(landing)};
            goOnFrom(landing);
        }
        if (_furthest == _stops.size())
            return {routeTo(*std::ranges::find(_landings, _furthest, &Landing::stage))};
        return failure();
    }

private:
    /// The landing, the number of the round there, and the seed of its tries.
    using Round = std::tuple<const Landing*, int, unsigned>;

    Landing& mostUrgent() {
        return *std::ranges::min_element(_landings, {},
                                         [&](const Landing& each) { return reluctance(each); });
    }

    // The least value goes next. Take a stage 4 landing, alone there and on time: after two rounds
    // it has 2 + 1 - 10 = -7, after three 3 + 1.5 - 10 = -5.5. A punctual stage 3 landing with one
    // round has 1 - 7.5 = -6.5, so it gets its turn after that third round.
    double reluctance(const Landing& landing) const {
        const double tightness =
            landing.shortfall > 0 ? FOR_A_TIGHT_JUMP + PER_MISSING_UPDATE * landing.shortfall : 0;
        const bool isNew = landing.rounds < FIRST_ROUNDS;
        const bool isBeforeTimedStop = landing.stage < _stops.size() && _stops[landing.stage].isTimed;
        const double perRound = isBeforeTimedStop ? PER_PAUSE : 1;
        const double lateness = std::min(
            PER_SECOND_LOST * (landing.updates - _earliestAt[landing.stage]) * UPDATE, MOST_FOR_LOST_TIME);
        return perRound * landing.rounds + tightness + lateness +
               (isNew || isBeforeTimedStop ? 0 : PER_ROUND_AT_ITS_STOP * _roundsAt[landing.stage]) -
               PER_STOP_BEHIND * static_cast<double>(landing.stage);
    }

    // With -1 it takes a round back, and the unsigned seed returns exactly to its former value.
    void countRounds(Landing& landing, int rounds) {
        landing.rounds += rounds;
        _roundsAt[landing.stage] += rounds;
        _seed += rounds;
    }

    /// The next round, and those that would follow if it led nowhere: the more, the longer she has been
    /// stuck.
    std::vector<Round> comingRounds() {
        // Each round picked is counted as if it had been played in vain, so that the next pick and
        // its seed come out as they would in earnest. The counts are taken back at the end,
        // because goOnFrom counts the round really played.
        std::vector<Round> rounds;
        std::vector<Landing*> counted;
        while (std::ssize(rounds) < std::min(_options.cores, 1 + _vainRounds)) {
            Landing& landing = mostUrgent();
            if (landing.stage == _stops.size())
                break;
            // While the seed is 0, a round begun early keeps its key even if rounds from other
            // landings come in between.
            rounds.emplace_back(&landing, landing.rounds,
                                landing.rounds < HopFinder::USUAL_ROUNDS ? 0 : _seed);
            countRounds(*counted.emplace_back(&landing), 1);
        }
        for (Landing* landing : counted)
            countRounds(*landing, -1);
        return rounds;
    }

    // Replays the whole way from where the search began, so `_game` must still stand there when a
    // round starts.
    Attempt playRound(const Round& round) const {
        const auto& [landing, number, seed] = round;
        const Stop& stop = _stops[landing->stage];
        const Stop* next = landing->stage + 1 < _stops.size() ? &stop + 1 : nullptr;
        play(_game, routeTo(*landing));
        return HopFinder(_game, stop, next, seed).search(number);
    }

    // Drops rounds that are no longer expected, keeps those already begun and starts the rest. The
    // first belongs to the landing that run chose, since both ask mostUrgent with the same counts.
    // There is no first round unless `cores` is at least 1.
    Attempt nextAttempt() {
        const std::vector<Round> rounds = comingRounds();
        std::erase_if(_begun,
                      [&](const auto& begun) { return std::ranges::count(rounds, begun.first) == 0; });
        for (const Round& round : rounds)
            _begun.try_emplace(round, [&] { return playRound(round); });
        return _begun.at(rounds.front()).result();
    }

    void goOnFrom(Landing& landing) {
        const Stop& stop = _stops[landing.stage];
        const Attempt attempt = nextAttempt();
        countRounds(landing, 1);
        ++_vainRounds;
        // Must come before add, which may move `_furthest` on and then clears this flag.
        _hasDrowned |= landing.stage == _furthest && attempt.hasDrowned;

        const Hop hop{stop.name, attempt.window, {attempt.keys().begin(), attempt.keys().end()}};
        if (attempt.hasArrived) {
            // A window of 0 does not count as tight. A window of 4 where the stop asks for 6 gives
            // a shortfall of 2, which adds 7 + 2 * 2 = 11 to the reluctance.
            const int shortfall = attempt.window > 0 ? std::max(stop.window - attempt.window, 0) : 0;
            add({&landing, landing.stage + 1, hop, attempt.arrival, landing.updates + attempt.updates,
                 shortfall});
        } else if (landing.stage == _furthest && attempt.miss < _leastMiss) {
            _leastMiss = attempt.miss;
            _nearestMiss = {.previous = &landing, .hop = hop, .motion = {attempt.nearest}};
        }
    }

    // A landing that nearly repeats a known one is dropped unless its shortfall is smaller;
    // otherwise repeated finds would each draw fresh rounds as new landings.
    void add(Landing landing) {
        const auto makesItNeedless = [&](const Landing& known) {
            return known.stage == landing.stage && known.shortfall <= landing.shortfall &&
                   std::abs(known.updates - landing.updates) < 3 &&
                   (known.motion.feet - landing.motion.feet).length() < 3 &&
                   (known.motion.velocity - landing.motion.velocity).length() < 20;
        };
        if (std::ranges::any_of(_landings, makesItNeedless))
            return;
        if (landing.stage > _furthest) {
            _furthest = landing.stage;
            _vainRounds = 0;
            _hasDrowned = false;
            _leastMiss = Stop::FAR;
        }
        _earliestAt[landing.stage] = std::min(_earliestAt[landing.stage], landing.updates);
        _landings.push_back(std::move(landing));
    }

    SearchResult failure() const {
        std::string text = fmt::format(
            "no way from \"{}\" to \"{}\"{}: ", _furthest > 0 ? _stops[_furthest - 1].name : "the start",
            _stops[_furthest].name, _hasDrowned ? " ahead of the flood" : "");
        // No miss has been noted since she last got further, so `_nearestMiss` may be empty or
        // belong to an earlier stop.
        if (_leastMiss == Stop::FAR)
            return {routeTo(*std::ranges::find(_landings, _furthest, &Landing::stage)),
                    text + "she had no chance to jump", _hasDrowned};
        const Point feet = _nearestMiss.motion.feet;
        text += fmt::format("her feet came within {:.0f} px, at {:.0f} {:.0f}", _leastMiss, feet.x, feet.y);
        return {routeTo(_nearestMiss), text, _hasDrowned};
    }

    tolva::GameHarness& _game;
    const std::vector<Stop>& _stops;
    SearchOptions _options;
    // A deque, because push_back leaves its elements in place: `previous`, the keys of `_begun`
    // and the reference in goOnFrom all point into it.
    std::deque<Landing> _landings;
    std::map<Round, Trial<Attempt>> _begun;
    std::vector<int> _roundsAt;
    std::vector<int> _earliestAt;
    std::size_t _furthest = 0;
    /// Whether she has drowned on a try for the stop after the furthest.
    bool _hasDrowned = false;
    /// Since she last got further.
    int _vainRounds = 0;
    unsigned _seed = 1;
    double _leastMiss = Stop::FAR;
    Landing _nearestMiss;
};

} // namespace

SearchResult searchRoute(tolva::GameHarness& game, const std::vector<Stop>& stops,
                         const SearchOptions& options) {
    return Search(game, stops, options).run();
}

} // namespace routes
