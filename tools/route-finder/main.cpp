// Finds the routes that the tests replay, reports on them and draws them, and writes a save at a checkpoint.
// See docs/routes.md and docs/levels.md.

#include "game-harness/GameHarness.h"
#include "route-finder/Fork.h"
#include "route-finder/Map.h"
#include "route-finder/Tasks.h"
#include "route-finder/Trace.h"
#include "tolva/data/Levels.h"

#include <iostream>
#include <list>
#include <poll.h>
#include <thread>
#include <unistd.h>

using namespace routes;

namespace {

constexpr const char* USAGE = "Usage: route-finder find [NAME...] [--keep] [--jobs N] [--effort N]\n"
                              "       route-finder report [NAME...] [--jobs N]\n"
                              "       route-finder map NAME... MAP.png\n"
                              "       route-finder map X Y WIDTH HEIGHT MAP.png\n"
                              "       route-finder save CHECKPOINT FOLDER\n"
                              "A name is the number of a leg, the name of a guide, climb, flood or secret.\n";

constexpr int LEG_NICENESS = 10;

struct Options {
    std::string command;
    std::vector<std::string> names;
    int jobs = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1U));
    int effort = 1;
    bool keep = false;
};

/// None when the command line is wrong.
std::optional<Options> readOptions(const std::vector<std::string>& words) try {
    // An empty command line, an option without its number and a word that is no number all throw
    // kinds of std::logic_error, which the handler turns into none.
    Options options{words.at(0)};
    for (std::size_t index = 1; index < words.size(); ++index) {
        if (words[index] == "--keep")
            options.keep = true;
        else if (words[index] == "--jobs")
            options.jobs = std::stoi(words.at(++index));
        else if (words[index] == "--effort")
            options.effort = std::stoi(words.at(++index));
        else
            options.names.push_back(words[index]);
    }
    const bool isKnown = options.command == "find" || options.command == "report" ||
                         (options.command == "map" && options.names.size() >= 2) ||
                         (options.command == "save" && options.names.size() == 2);
    return isKnown && options.jobs > 0 && options.effort > 0 ? std::optional(options) : std::nullopt;
} catch (const std::logic_error&) {
    return std::nullopt;
}

/// The longest first, so that they do not keep everything waiting at the end.
std::vector<Trip> allTrips() {
    // The legs appear in their normal mode only, since findRoute and reportOn add the flood to
    // each.
    std::vector trips{Trip::ofClimb(), Trip::ofClimb(Mode::Flood), Trip::ofSecret()};
    for (int leg = 0; leg <= LAST_LEG; ++leg)
        trips.push_back(Trip::ofLeg(leg));
    return trips;
}

std::vector<Trip> tripsNamed(const std::vector<std::string>& names, const Guides& guides) {
    std::vector<Trip> trips;
    for (const std::string& name : names) {
        const std::vector<int> legs = guides.legsOf(name);
        const auto isMeant = [&](const Trip& trip) {
            if (trip.kind != Trip::Kind::Leg)
                return name == trip.name();
            return name == std::to_string(trip.leg) || std::ranges::count(legs, trip.leg) > 0;
        };
        // Checked for each name, so that one unknown name among known ones is an error before any
        // job starts.
        const std::size_t before = trips.size();
        std::ranges::copy_if(allTrips(), std::back_inserter(trips), isMeant);
        if (trips.size() == before)
            throw Error("Unknown route: " + name);
    }
    return trips;
}

/// Prints the outcome of whichever job ends first, and says whether it succeeded.
bool finishOne(std::list<Fork>& jobs) {
    // Needs at least one job, because the wait has no time limit. The pipes stand in the order of
    // the jobs, so an index into one fits the other.
    std::vector<pollfd> pipes;
    for (const Fork& job : jobs)
        pipes.push_back({job.descriptor(), POLLIN});
    // poll returns -1 when a signal interrupts it, for example, and is then called again.
    while (poll(pipes.data(), pipes.size(), -1) <= 0) {
    }
    const auto job = std::next(jobs.begin(), std::ranges::find_if(pipes, &pollfd::revents) - pipes.begin());
    bool succeeded = true;
    try {
        std::cout << job->result() << std::flush;
    } catch (const Error& error) {
        std::cout << error.what() << std::endl;
        succeeded = false;
    }
    jobs.erase(job);
    return succeeded;
}

bool runJobs(const std::vector<Trip>& trips, int mostJobs,
             const std::function<std::string(const Trip&)>& task) {
    std::list<Fork> jobs;
    bool succeeded = true;
    for (const Trip& trip : trips) {
        // With 2 jobs allowed, the third trip waits for whichever of the first two ends sooner.
        // The &= calls finishOne even after a failure; a short-circuiting && would skip it, and
        // the loop below would never empty the list.
        if (std::ssize(jobs) == mostJobs)
            succeeded &= finishOne(jobs);
        jobs.emplace_back([&] { return task(trip); });
    }
    while (!jobs.empty())
        succeeded &= finishOne(jobs);
    return succeeded;
}

/// The area that four numbers give, unless they are those of legs.
std::optional<Rectangle> readArea(const std::vector<std::string>& words) try {
    // Fewer than four words, or a name among the four, throw and so give none. Four numbers could
    // also be legs: if the third or fourth is LAST_LEG or less, they are all taken as legs.
    const Rectangle area{std::stod(words.at(0)), std::stod(words.at(1)), std::stod(words.at(2)),
                         std::stod(words.at(3))};
    return words.size() == 4 && std::min(area.width, area.height) > LAST_LEG ? std::optional(area)
                                                                             : std::nullopt;
} catch (const std::logic_error&) {
    return std::nullopt;
}

void saveMap(std::vector<std::string> names, const Guides& guides) {
    const std::filesystem::path file = names.back();
    names.pop_back();
    if (const auto area = readArea(names)) {
        std::vector<Trip> legs = allTrips();
        // Climbs and the secret are left out. The files are checked before areaOf is called, so it
        // is asked only about legs that have a route or an attempt.
        std::erase_if(legs, [&](const Trip& trip) {
            const bool isPlayed =
                std::filesystem::exists(trip.file()) || std::filesystem::exists(attemptFile(trip));
            return trip.kind != Trip::Kind::Leg || !isPlayed || !areaOf(trip, guides).intersects(*area);
        });
        return drawMap(tolva::Levels::MAIN, *area, legs)->savePng(file);
    }

    const std::vector<Trip> trips = tripsNamed(names, guides);
    Rectangle area;
    for (const Trip& trip : trips)
        area = area.united(areaOf(trip, guides));
    // The first trip decides which level is drawn. There is one, because readOptions demands a
    // name besides the file and tripsNamed rejects names that match nothing.
    drawMap(trips.front().kind == Trip::Kind::Secret ? tolva::Levels::SECRET : tolva::Levels::MAIN, area,
            trips)
        ->savePng(file);
}

bool findRoutes(std::vector<Trip> trips, const Guides& guides, const Options& options) {
    // Naming a route asks for a new one unless --keep is given; a plain find leaves alone what
    // still replays.
    const bool afresh = !options.names.empty() && !options.keep;
    // Must come before the normal climb is taken out below, which can leave the list empty and
    // make this a division by zero. With 16 jobs and 3 legs each search gets 5 cores; with 2 jobs
    // and 30 trips it gets 1.
    const int share = std::max(options.jobs / static_cast<int>(trips.size()), 1);
    const auto find = [&](const Trip& trip) {
        // A climb outlasts all the legs together, so they get the time that it leaves.
        const bool isClimb = trip.kind == Trip::Kind::Climb;
        // nice acts on the whole calling process, so this belongs inside a job. If it fails, the
        // search merely runs at its usual priority, so the result is ignored.
        if (!isClimb)
            std::ignore = nice(LEG_NICENESS);
        return findRoute(trip, guides, {afresh, {options.effort, isClimb ? options.jobs : share}});
    };

    // Keys that beat the flood also do without it, so the normal climb waits for them.
    const bool hasNormalClimb =
        !afresh && std::erase_if(trips, [](const Trip& trip) {
                       return trip.kind == Trip::Kind::Climb && trip.mode == Mode::Normal;
                   }) > 0;
    // When searching afresh, findInOneMode ignores stored routes, so the normal climb would gain
    // nothing by waiting and runs among the others. Otherwise it follows alone, and soundStart can
    // use the flood's new route.
    bool succeeded = runJobs(trips, options.jobs, find);
    if (hasNormalClimb)
        succeeded &= runJobs({Trip::ofClimb()}, 1, find);
    return succeeded;
}

/// A game of the normal climb that has just crossed the checkpoint, in a store folder of the game's form, so
/// that the game started on that folder continues there. Another game's store is never written over.
void saveAtCheckPoint(const std::string& number, const std::filesystem::path& folder) {
    // Anything but one or two digits becomes 0 and fails the range check below. The leading 0 lets
    // stoi accept an empty word.
    const int checkPoint = number.find_first_not_of("0123456789") == std::string::npos && number.size() <= 2
                               ? std::stoi("0" + number)
                               : 0;
    if (checkPoint < 1 || checkPoint > LAST_LEG)
        throw Error("A checkpoint is numbered from 1 to " + std::to_string(LAST_LEG));
    if (std::filesystem::exists(folder / "profile.json"))
        throw Error((folder / "profile.json").string() + " holds games already: give a new folder");
    std::filesystem::create_directories(folder);
    tolva::GameHarness game(tolva::SavedGame{.checkPoint = checkPointID(checkPoint)},
                            {.storeFolder = folder});
}

bool run(const Options& options) {
    if (options.command == "save") {
        saveAtCheckPoint(options.names[0], options.names[1]);
        return true;
    }
    const Guides guides;
    if (options.command == "map") {
        saveMap(options.names, guides);
        return true;
    }
    const auto trips = options.names.empty() ? allTrips() : tripsNamed(options.names, guides);
    if (options.command == "find")
        return findRoutes(trips, guides, options);
    return runJobs(trips, options.jobs, [&](const Trip& trip) { return reportOn(trip, guides); });
}

} // namespace

int main(int count, char** arguments) try {
    const auto options = readOptions({arguments + 1, arguments + count});
    if (!options) {
        std::cerr << USAGE;
        // The exit code is 2 for a wrong command line, 1 for a failed job or an error, and 0
        // otherwise.
        return 2;
    }
    return run(*options) ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << "route-finder: " << error.what() << '\n';
    return 1;
}
