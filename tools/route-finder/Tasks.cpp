/*
 * Finds, checks and describes the routes of trips. A route counts only once it has been replayed
 * from the trip's beginning, whether it was stored or has just been found. The search goes leg by
 * leg with one game that stands at the end of the route so far; if a leg fails because of the
 * flood or in a climb, it may go back some legs and accept narrower windows. Progress goes to the
 * attempt's file, from which a later climb can start.
 */
#include "route-finder/Tasks.h"

#include "platform/storage/Files.h"
#include "route-finder/Trace.h"

#include <fmt/format.h>

namespace routes {
namespace {

namespace fs = std::filesystem;

constexpr int HURRIED_WINDOW = 4;
constexpr int MOST_HURRIED_LEGS = 3;

/// A route with what its replay shows.
struct Replay {
    Replay(const Trip& trip, Route replayed) : route(std::move(replayed)), outcome(trace(trip, route)) {}

    // Must stay declared before `outcome`: members are initialised in that order, and trace reads
    // this one.
    Route route;
    Trace outcome;
};

Replay replayStored(const Trip& trip) {
    return {trip, fs::exists(trip.replayedFile()) ? trip.route() : Route()};
}

std::string windowText(int window) {
    return window == 0 ? "-" : fmt::format("{}{}", window, window == Hop::WIDEST_WINDOW ? "+" : "");
}

/// Duration, flood and tight jumps, in a line or a few.
std::string summary(const Trip& trip, const Guides& guides, const Replay& replay) {
    const auto& [route, outcome] = replay;
    int narrowest = Hop::WIDEST_WINDOW;
    // Hops with a window of 0 are passed over; if there are no others, the widest window is
    // reported.
    for (const Hop& hop : route)
        narrowest = hop.window > 0 ? std::min(narrowest, hop.window) : narrowest;
    std::string text =
        fmt::format("{}: {:.1f} s, narrowest window {}", trip.name(),
                    static_cast<double>(outcome.moments.size()) / Stage::FRAME_RATE, windowText(narrowest));
    if (outcome.floodMargin)
        text += fmt::format(", flood within {:.0f} px on the way to \"{}\"", *outcome.floodMargin,
                            route[outcome.wettestHop].stop);

    // A trip that replays another trip's file leaves the list of tight jumps to that trip.
    if (trip.replayedFile() != trip.file())
        return text + '\n';
    // Walks hops and stops side by side, which relies on one hop for each stop, in the same order
    // across the legs.
    auto hop = route.begin();
    for (const auto& stops : stopsOf(trip, guides)) {
        for (auto stop = stops.begin(); stop != stops.end() && hop != route.end(); ++stop, ++hop) {
            if (hop->window > 0 && hop->window < stop->window)
                text +=
                    fmt::format("\n  tight: window {} of {} to \"{}\"", hop->window, stop->window, hop->stop);
        }
    }
    return text + '\n';
}

// This is also the index of the leg to do next: three crossings mean that the lists 0 to 2 are
// done.
int legsIn(const Route& route) {
    return static_cast<int>(std::ranges::count_if(route, &Hop::crossesCheckPoint));
}

// Expects the game at the end of `played` and leaves it at the end of the returned route, which
// after a failure can be the nearest miss.
SearchResult searchAfter(tolva::GameHarness& game, const Route& played, const std::vector<Stop>& stops,
                         const SearchOptions& options) {
    SearchResult result = searchRoute(game, stops, options);
    play(game, result.route);
    result.route.insert(result.route.begin(), played.begin(), played.end());
    return result;
}

/// The flood may leave no time to wait for wide windows, in the next leg or already in those before it, and a
/// climb may bring her to a leg at an awkward moment. A way that is found leaves the game at its end.
std::optional<Route> searchInAHurry(const Trip& trip, std::unique_ptr<tolva::GameHarness>& game, Route route,
                                    const std::vector<std::vector<Stop>>& legs,
                                    const SearchOptions& options) {
    std::vector<Stop> stops;
    const int last = legsIn(route);
    // With `last` at 5 this tries leg 5 alone, then 4 and 5, then 3 to 5, each time as one search
    // over all their stops.
    for (int first = last; first >= 0 && first > last - MOST_HURRIED_LEGS; --first) {
        stops.insert(stops.begin(), legs[first].begin(), legs[first].end());
        for (Stop& stop : stops)
            stop.window = std::min(stop.window, HURRIED_WINDOW);
        // Removing the crossing that ends a leg is not enough: the hops before it go too, until
        // the route ends with the checkpoint where leg `first` begins, or is empty for leg 0.
        while (!route.empty() && (legsIn(route) > first || !route.back().crossesCheckPoint()))
            route.pop_back();

        // The failed search has moved the game on, so the shortened route is played from the
        // beginning again. Without the reset, the old game would still exist while the new one is
        // being made.
        game.reset();
        game = trip.begin();
        play(*game, route);
        if (SearchResult found = searchAfter(*game, route, stops, options); !found.failure)
            return std::move(found.route);
    }
    return std::nullopt;
}

/// Goes on from the legs that `route` has already. The attempt's file shows how far it has got.
Route search(const Trip& trip, const Guides& guides, Route route, const SearchOptions& options) {
    const auto legs = stopsOf(trip, guides);
    auto game = trip.begin();
    play(*game, route);
    for (int leg = legsIn(route); leg < std::ssize(legs); ++leg) {
        const SearchResult found = searchAfter(*game, route, legs[leg], options);
        // Written after a failure as well, so the file may run past the last checkpoint;
        // soundStart cuts it back.
        writeFile(attemptFile(trip), routeText(found.route));
        const bool mayHurry = found.wasFlooded || trip.kind == Trip::Kind::Climb;
        if (!found.failure)
            route = found.route;
        else if (const auto hurried =
                     mayHurry ? searchInAHurry(trip, game, route, legs, options) : std::nullopt)
            route = *hurried;
        else
            throw Error(*found.failure);
    }
    return route;
}

/// The longest start of a climb that is still good: of its route, of an attempt, or of the other mode's
/// route.
Route soundStart(const Trip& trip, const Replay& stored) {
    // Every candidate is cut at a checkpoint, so that the search can take up a whole leg, and is
    // replayed in this trip's own mode. Only a longer start replaces the one in hand: with 12
    // sound hops stored and 20 from each file, the attempt's 20 are used.
    Route start(stored.route.begin(), stored.route.begin() + stored.outcome.soundHops);
    const Trip other = Trip::ofClimb(trip.mode == Mode::Flood ? Mode::Normal : Mode::Flood);
    for (const fs::path& file : {attemptFile(trip), other.file()}) {
        if (!fs::exists(file))
            continue;
        const Replay replay(trip, parseRoute(readFile(file)));
        if (replay.outcome.soundHops > std::ssize(start))
            start.assign(replay.route.begin(), replay.route.begin() + replay.outcome.soundHops);
    }
    return start;
}

std::string findInOneMode(const Trip& trip, const Guides& guides, const FindOptions& options) try {
    // The flood gets keys of its own only while it needs them.
    if (trip.kind == Trip::Kind::Leg && trip.mode == Mode::Flood) {
        // inItsModes has dealt with the normal mode by now. If its keys also hold in the flood,
        // the flood's own files go, even when `afresh` is set.
        if (const Replay shared(trip, Trip::ofLeg(trip.leg).route()); shared.outcome.isAchieved) {
            fs::remove(trip.file());
            fs::remove(attemptFile(trip));
            return summary(trip, guides, shared);
        }
    }

    Route start;
    if (!options.afresh) {
        const Replay stored = replayStored(trip);
        if (stored.outcome.isAchieved) {
            fs::remove(attemptFile(trip));
            return summary(trip, guides, stored);
        }
        if (trip.kind == Trip::Kind::Climb)
            start = soundStart(trip, stored);
    }

    // Until this replay succeeds, the trip's file keeps what it had and the attempt's file stays
    // for another start.
    const Replay found(trip, search(trip, guides, std::move(start), options.search));
    if (!found.outcome.isAchieved)
        throw Error("the way over the guide's stops does not achieve what the route is for");
    writeFile(trip.file(), routeText(found.route));
    fs::remove(attemptFile(trip));
    return summary(trip, guides, found);
} catch (const Error& error) {
    throw Error(trip.name() + " FAILED: " + error.what());
}

std::string reportInOneMode(const Trip& trip, const Guides& guides) {
    const Replay stored = replayStored(trip);
    if (!stored.outcome.isAchieved)
        throw Error(trip.name() + " FAILED: it has no route that replays");
    std::string text = summary(trip, guides, stored);
    if (trip.replayedFile() == trip.file()) {
        for (const Hop& hop : stored.route)
            text += fmt::format("  {:<4}{:5.1f} s  {}\n", windowText(hop.window),
                                static_cast<double>(hop.keys.size()) / Stage::FRAME_RATE, hop.stop);
    }
    return text;
}

std::string inItsModes(const Trip& trip, const std::function<std::string(const Trip&)>& task) {
    // Outside the try block, so a failure here goes on unchanged and the flood is not tried.
    const std::string first = task(trip);
    try {
        return trip.kind == Trip::Kind::Leg ? first + task(Trip::ofLeg(trip.leg, Mode::Flood)) : first;
    } catch (const Error& error) {
        // Keeps the report of the mode that succeeded, which would otherwise be lost with the
        // exception.
        throw Error(first + error.what());
    }
}

} // namespace

std::vector<std::vector<Stop>> stopsOf(const Trip& trip, const Guides& guides) {
    if (trip.kind == Trip::Kind::Secret)
        return {guides.stopsOfSecret()};
    std::vector<std::vector<Stop>> legs;
    // A single leg takes one turn. The search works with positions in this list, not with the
    // numbers of the legs.
    for (int leg = trip.leg; leg <= (trip.kind == Trip::Kind::Climb ? LAST_LEG : trip.leg); ++leg)
        legs.push_back(guides.stopsOfLeg(leg));
    return legs;
}

std::string findRoute(const Trip& trip, const Guides& guides, const FindOptions& options) {
    return inItsModes(trip, [&](const Trip& each) { return findInOneMode(each, guides, options); });
}

std::string reportOn(const Trip& trip, const Guides& guides) {
    return inItsModes(trip, [&](const Trip& each) { return reportInOneMode(each, guides); });
}

} // namespace routes
