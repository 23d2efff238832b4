/*
 * Turns the text files of the guides into lists of stops. Reading a file only sorts its lines
 * under their headings, together with the window in force; the words of a line are understood when
 * its leg is asked for. Each line is then matched with a placement of the level she is in at that
 * point, which changes with every door. For a leg, the end that the guide leaves out is added: the
 * checkpoint and the ground below it, or the win. Stops point at the level's own placements, so
 * two stops can be compared by address.
 */
#include "route-finder/Guide.h"

#include "game-harness/GameHarness.h"
#include "kiv/game/levels/LevelSetup.h"
#include "kiv/game/levels/StageSetup.h"
#include "platform/storage/Files.h"
#include "tolva/data/Levels.h"

#include <sstream>

namespace routes {
namespace {

using Placement = kiv::LevelObjectSetup;
namespace Levels = tolva::Levels;

// In force from the top of each file until a line of its own says "window" and another number.
constexpr int DEFAULT_WINDOW = 8;
/// How far a point may lie from the piece that it names.
constexpr double POINT_TOLERANCE = 20;
/// From a checkpoint's position to the ground at its foot.
constexpr Point CHECKPOINT_FOOT{0, 60};
// The region from which conditions start, each of them then setting one edge.
constexpr Rectangle EVERYWHERE = Rectangle::fromEdges(-Stop::FAR, -Stop::FAR, Stop::FAR, Stop::FAR);

std::string legHeading(int leg) {
    return "leg " + std::to_string(leg);
}

Rectangle boundsOf(const Placement& placement) {
    return placement.metaData.get<Rectangle>("bounds");
}

// Goes by the words in the type. "startPlatformCave" has both "Platform" and "Cave", so it is no
// landing; a guide reaches it as a door.
bool canBeLandedOn(const Placement& placement) {
    const std::string& type = placement.typeID;
    const auto mentions = [&](const char* word) { return type.find(word) != std::string::npos; };
    return (mentions("Platform") && !mentions("Cave")) || mentions("Wall") || type == "log" ||
           type == "tinyLog" || type == "mushroom" || type == "windMill";
}

/// A piece whose own position it is comes before those that merely cover the point.
double distanceTo(const Placement& placement, Point point) {
    // Less than any distance to a box, which is at least 0, so the piece placed exactly here wins
    // even among overlapping ones.
    if ((positionOf(placement) - point).length() < 1)
        return -1;
    const Rectangle box = boundsOf(placement);
    // Clamping gives the nearest point of the box: 0 for a point inside, and 10 for one that lies
    // 10 to the right of it at the same height.
    return (Point{std::clamp(point.x, box.left(), box.right()),
                  std::clamp(point.y, box.top(), box.bottom())} -
            point)
        .length();
}

const Placement& pieceAt(const std::string& levelID, Point point) {
    const Placement* nearest = nullptr;
    double least = POINT_TOLERANCE;
    for (const Placement& placement : placementsOf(levelID)) {
        // A piece that cannot be landed on gets the present least distance and so fails the strict
        // comparison. For the same reason a piece exactly POINT_TOLERANCE away does not count, and
        // of two equally near the earlier in the list stays.
        if (const double distance = canBeLandedOn(placement) ? distanceTo(placement, point) : least;
            distance < least) {
            least = distance;
            nearest = &placement;
        }
    }
    if (!nearest)
        throw Error("Nothing to land on at " + numberText(point.x) + " " + numberText(point.y));
    return *nearest;
}

// Field is a pointer to the member that is compared with the value. The first match in the level's
// order is taken.
template <class Field>
const Placement& pieceWith(const std::string& levelID, Field field, const std::string& value) {
    const auto& placements = placementsOf(levelID);
    const auto found = std::ranges::find(placements, value, field);
    if (found == placements.end())
        throw Error("The level has no " + value);
    return *found;
}

Stop stopAt(const Placement& placement, Stop::Kind kind, std::string name) {
    return {.kind = kind, .name = std::move(name), .placement = &placement, .bounds = boundsOf(placement)};
}

template <class Number>
Number readNumber(std::istream& words) {
    Number number{};
    if (!(words >> number))
        throw Error("A number is missing");
    return number;
}

// The fixed words are tried first, then a coordinate, and an ID last. A piece whose ID begins with
// digits therefore cannot be named by it, as the digits would be read as x.
Stop readPiece(std::istream& words, const std::string& levelID) {
    std::string word;
    words >> word;
    if (word == "cave")
        return stopAt(pieceWith(levelID, &Placement::typeID, "startPlatformCave"), Stop::Kind::Door, word);
    if (word == "exit")
        return stopAt(pieceWith(levelID, &Placement::typeID, "levelExit"), Stop::Kind::Door, word);
    if (word == "bobbers")
        return stopAt(pieceWith(levelID, &Placement::typeID, "bobbersPickUp"), Stop::Kind::Bobbers, word);
    if (double x = 0; std::istringstream(word) >> x) {
        const double y = readNumber<double>(words);
        return stopAt(pieceAt(levelID, {x, y}), Stop::Kind::Landing, word + " " + numberText(y));
    }
    const Placement& piece = pieceWith(levelID, &Placement::id, word);
    // A point finds only pieces that can be landed on, but an ID finds anything, so it needs this
    // check.
    if (!canBeLandedOn(piece))
        throw Error("She cannot land on " + word);
    return stopAt(piece, Stop::Kind::Landing, word);
}

// Reads what follows the piece, in any order, to the end of the line.
void readConditions(std::istream& words, Stop& stop) {
    static const std::map<std::string, void (Rectangle::*)(double)> EDGES{{"left-of", &Rectangle::setRight},
                                                                          {"right-of", &Rectangle::setLeft},
                                                                          {"above", &Rectangle::setBottom},
                                                                          {"below", &Rectangle::setTop}};
    for (std::string word; words >> word;) {
        if (word == "window") {
            // Holds for this stop alone, whereas a window on a line of its own holds for the lines
            // after it.
            stop.window = readNumber<int>(words);
        } else if (word == "timed") {
            stop.isTimed = true;
        } else if (const auto edge = EDGES.find(word); edge != EDGES.end()) {
            const double limit = readNumber<double>(words);
            // A second condition works on the region left by the first, so "right-of 100 left-of
            // 300" bounds it on both sides. The limit is the edge opposite to the word: being left
            // of 300 makes 300 the right edge.
            stop.region = stop.region.value_or(EVERYWHERE);
            std::invoke(edge->second, *stop.region, limit);
            // Stops on the same piece with different regions thus keep different names.
            stop.name += " " + word + " " + numberText(limit);
        } else {
            throw Error("Unknown word: " + word);
        }
    }
}

// The whole width of the first level, from its top down to the line that wins. It is no object of
// the level, so it has no placement.
Stop winningStop() {
    const auto stage = Levels::stages().array().front().as<std::shared_ptr<kiv::StageSetup>>();
    const kiv::LevelSetup& level = stage->levels.front();
    return {.kind = Stop::Kind::Win,
            .name = "win",
            .bounds = Rectangle::fromEdges(level.bounds.left(), level.bounds.top(), level.bounds.right(),
                                           tolva::GameHarness::winLine())};
}

} // namespace

// The ID must be that of a level in the first stage. The list is returned by reference because
// stops keep pointers to its elements.
const std::vector<Placement>& placementsOf(const std::string& levelID) {
    const auto stage = Levels::stages().array().front().as<std::shared_ptr<kiv::StageSetup>>();
    return std::ranges::find(stage->levels, levelID, &kiv::LevelSetup::id)->objects;
}

Point positionOf(const Placement& placement) {
    return placement.state.get<Point>("position");
}

Guides::Guides() {
    for (const auto& entry : std::filesystem::directory_iterator(routesFolder() / "guides"))
        read(entry.path());
}

void Guides::read(const std::filesystem::path& file) {
    std::istringstream lines(readFile(file));
    Section* section = nullptr;
    int window = DEFAULT_WINDOW;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and comments are counted too, so that the number is the one an editor shows.
        const std::string place = file.filename().string() + ":" + std::to_string(++number);
        // Without a '#', find() returns npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        if (!(words >> word))
            continue;

        int leg = 0;
        if (word == "window" && words >> window)
            continue;
        // A heading that comes up again starts its section afresh. The pointer stays good while
        // others are added, since a std::map does not move its elements.
        if (word == "secret" || (word == "leg" && words >> leg))
            section = &(_sections[word == "leg" ? legHeading(leg) : word] = {file.stem()});
        else if (section)
            section->lines.push_back({place, line, window});
        else
            throw Error(place + ": A stop must follow \"leg\" and its number");
    }
}

// Counts through the legs instead of walking the map, whose order is that of text: "leg 10" would
// come before "leg 2".
std::vector<int> Guides::legsOf(const std::string& guide) const {
    std::vector<int> legs;
    for (int leg = 0; leg <= LAST_LEG; ++leg) {
        if (const auto found = _sections.find(legHeading(leg));
            found != _sections.end() && found->second.guide == guide)
            legs.push_back(leg);
    }
    return legs;
}

// Throws at the first line that cannot be understood, with its file and number put before the
// message.
std::vector<Stop> Guides::stopsOf(const std::string& heading) const {
    const auto section = _sections.find(heading);
    if (section == _sections.end() || section->second.lines.empty())
        throw Error("No guide has stops for " + heading);

    std::vector<Stop> stops;
    std::string levelID = Levels::MAIN;
    for (const Line& line : section->second.lines) {
        try {
            std::istringstream words(line.text);
            Stop& stop = stops.emplace_back(readPiece(words, levelID));
            stop.window = line.window;
            readConditions(words, stop);
            // Comes after the conditions, so that a window from either source ends up within the
            // limits.
            stop.window = std::clamp(stop.window, 1, Hop::WIDEST_WINDOW);
            // The lines after a door are about the level behind it: those after "cave" are looked
            // up in the secret level, until "exit" leads back.
            if (stop.kind == Stop::Kind::Door)
                levelID = levelID == Levels::MAIN ? Levels::SECRET : Levels::MAIN;
        } catch (const Error& error) {
            throw Error(line.place + ": " + error.what());
        }
    }
    return stops;
}

std::vector<Stop> Guides::stopsOfLeg(int leg) const {
    std::vector<Stop> stops = stopsOf(legHeading(leg));
    // The added stops take the window of the leg's last line. stopsOf() has already thrown if the
    // section is missing or empty, so at() and back() find something.
    const int window = _sections.at(legHeading(leg)).lines.back().window;
    const auto append = [&](Stop stop) {
        stops.emplace_back(std::move(stop)).window = std::clamp(window, 1, Hop::WIDEST_WINDOW);
    };
    if (leg == LAST_LEG) {
        append(winningStop());
        return stops;
    }

    // Leg 3, for example, ends at the checkpoint of number 4.
    const Placement& checkPoint = pieceWith(Levels::MAIN, &Placement::id, checkPointID(leg + 1));
    const Placement& ground = pieceAt(Levels::MAIN, positionOf(checkPoint) + CHECKPOINT_FOOT);
    // A guide may name this ground itself as its last stop, perhaps with conditions; it is then
    // not added twice.
    if (const Point position = positionOf(ground); stops.back().placement != &ground)
        append(stopAt(ground, Stop::Kind::Landing, numberText(position.x) + " " + numberText(position.y)));
    append(stopAt(checkPoint, Stop::Kind::CheckPoint, *checkPoint.id));
    return stops;
}

std::vector<Stop> Guides::stopsOfSecret() const {
    return stopsOf("secret");
}

} // namespace routes
