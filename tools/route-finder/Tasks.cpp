#include "route-finder/Tasks.h"

#include "platform/storage/Files.h"
#include "route-finder/Search.h"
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
    for (const Hop& hop : route)
        narrowest = hop.window > 0 ? std::min(narrowest, hop.window) : narrowest;
    std::string text =
        fmt::format("{}: {:.1f} s, narrowest window {}", trip.name(),
                    static_cast<double>(outcome.moments.size()) / Stage::FRAME_RATE, windowText(narrowest));
    if (outcome.floodMargin)
        text += fmt::format(", flood within {:.0f} px on the way to \"{}\"", *outcome.floodMargin,
                            route[outcome.wettestHop].stop);

    if (trip.replayedFile() != trip.file())
        return text + '\n';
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

int legsIn(const Route& route) {
    return static_cast<int>(std::ranges::count_if(route, &Hop::crossesCheckPoint));
}

/// Goes on from a number of the route's legs.
SearchResult searchAfter(const Trip& trip, Route route, int legs, const std::vector<Stop>& stops,
                         int effort) {
    while (!route.empty() && (legsIn(route) > legs || !route.back().crossesCheckPoint()))
        route.pop_back();
    const auto game = trip.begin();
    play(*game, route);
    SearchResult result = searchRoute(*game, stops, effort);
    result.route.insert(result.route.begin(), route.begin(), route.end());
    return result;
}

/// Goes on from the legs that `route` has already.
Route search(const Trip& trip, const Guides& guides, Route route, int effort) {
    const auto legs = stopsOf(trip, guides);
    for (int leg = legsIn(route); leg < std::ssize(legs); ++leg) {
        SearchResult found = searchAfter(trip, route, leg, legs[leg], effort);
        // The flood may leave no time to wait for wide windows, in this leg or already in those before.
        for (int first = leg; found.wasFlooded && first >= std::max(leg - MOST_HURRIED_LEGS + 1, 0);
             --first) {
            std::vector<Stop> stops;
            for (int index = first; index <= leg; ++index)
                stops.insert(stops.end(), legs[index].begin(), legs[index].end());
            for (Stop& stop : stops)
                stop.window = std::min(stop.window, HURRIED_WINDOW);
            if (SearchResult hurried = searchAfter(trip, route, first, stops, effort); !hurried.failure)
                found = std::move(hurried);
        }
        route = std::move(found.route);
        if (found.failure) {
            writeFile(attemptFile(trip), routeText(route));
            throw Error(*found.failure);
        }
    }
    return route;
}

/// The start of a climb that is still good: of its route, or of an attempt that got further.
Route soundStart(const Trip& trip, const Replay& stored) {
    Route start(stored.route.begin(), stored.route.begin() + stored.outcome.soundHops);
    if (fs::exists(attemptFile(trip))) {
        const Replay attempt(trip, parseRoute(readFile(attemptFile(trip))));
        if (attempt.outcome.soundHops > stored.outcome.soundHops)
            start.assign(attempt.route.begin(), attempt.route.begin() + attempt.outcome.soundHops);
    }
    return start;
}

std::string findInOneMode(const Trip& trip, const Guides& guides, const FindOptions& options) try {
    // The flood gets keys of its own only while it needs them.
    if (trip.kind == Trip::Kind::Leg && trip.mode == Mode::Flood) {
        if (const Replay shared(trip, Trip::ofLeg(trip.leg).route()); shared.outcome.isAchieved) {
            fs::remove(trip.file());
            fs::remove(attemptFile(trip));
            return summary(trip, guides, shared);
        }
    }

    Route start;
    if (!options.afresh) {
        const Replay stored = replayStored(trip);
        if (stored.outcome.isAchieved)
            return summary(trip, guides, stored);
        if (trip.kind == Trip::Kind::Climb)
            start = soundStart(trip, stored);
    }

    const Replay found(trip, search(trip, guides, std::move(start), options.effort));
    if (!found.outcome.isAchieved) {
        writeFile(attemptFile(trip), routeText(found.route));
        throw Error("the way over the guide's stops does not achieve what the route is for");
    }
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
    const std::string first = task(trip);
    try {
        return trip.kind == Trip::Kind::Leg ? first + task(Trip::ofLeg(trip.leg, Mode::Flood)) : first;
    } catch (const Error& error) {
        throw Error(first + error.what());
    }
}

} // namespace

std::vector<std::vector<Stop>> stopsOf(const Trip& trip, const Guides& guides) {
    if (trip.kind == Trip::Kind::Secret)
        return {guides.stopsOfSecret()};
    std::vector<std::vector<Stop>> legs;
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
