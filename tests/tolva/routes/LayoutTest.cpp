// What an edit of the main level can break without breaking a route. See docs/levels.md.

#include "compiler/Layout.h"
#include "compiler/LevelCompileData.h"
#include "kiv/game/objects/GameObjectSetup.h"
#include "platform/storage/Files.h"
#include "routes/Trip.h"
#include "tolva/data/GameObjects.h"
#include "tolva/data/Levels.h"
#include "tolva/data/levels/LevelRecords.h"

#include <gmock/gmock.h>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>

namespace tolva {
namespace {

using Placement = kiv::LevelObjectSetup;
using Names = std::vector<std::string>;
using testing::Contains;

Point positionOf(const Placement& piece) {
    return piece.state.get<Point>("position");
}

Rectangle boxOf(const Placement& piece) {
    return piece.metaData.get<Rectangle>("bounds");
}

Names groupOf(const Placement& piece) {
    return piece.metaData.get<Names>("groupObjects", {});
}

const Value& recordOf(const Placement& piece, std::string_view behaviorID) {
    return piece.state["behaviors"][behaviorID];
}

/// By the beginning of its type ID, so that "smallPlatform" means those of all seasons.
bool isAnyOf(const Placement& piece, const Names& kinds) {
    return std::ranges::any_of(kinds,
                               [&](const std::string& kind) { return piece.typeID.starts_with(kind); });
}

bool isFirm(const Placement& piece) {
    return isAnyOf(piece, {"tinyPlatform", "smallPlatform", "largePlatform", "transitionPlatform"});
}

std::string describe(const Placement& piece) {
    return piece.id.value_or(piece.typeID) + " at " + Value(positionOf(piece)).toString();
}

/// The seasons part where the transition platforms stand, and each of these counts in the season above it.
std::string seasonOf(const Placement& piece) {
    // y falls as the climb goes up, and the comparisons are strict: the platform at -5628.5 is not
    // greater than that value and so belongs to summer, while -5628 would still be spring.
    const double y = positionOf(piece).y;
    return y > -5628.5    ? "spring"
           : y > -12372   ? "summer"
           : y > -17371.5 ? "fall"
           : y > -21925   ? "winter"
                          : "space";
}

Point spawnPointOf(const Placement& checkPoint) {
    // Looks for the checkpoint's type among all the game's types and adds the offset of that type
    // to the place of the piece. A type without a checkPoint behaviour ends in the error below.
    for (const Value& entry : GameObjects::objects().array()) {
        const auto type = entry.object<kiv::GameObjectSetup>();
        for (const kiv::BehaviorSetup& behavior : type->behaviors) {
            if (type->id == checkPoint.typeID && behavior.id == "checkPoint")
                return positionOf(checkPoint) + behavior.configuration.get<Point>("playerSpawnOffset");
        }
    }
    throw Error(describe(checkPoint) + " is no checkpoint");
}

struct Layout : testing::Test {
    const Placement& named(const std::string& id) const {
        // Pieces without an id hold an empty optional, which equals no name. The result refers
        // into pieces, so it lasts as long as the test does; an unknown name throws, which fails
        // the test with that name in the message.
        const auto piece = std::ranges::find(pieces, std::optional(id), &Placement::id);
        if (piece == pieces.end())
            throw Error("No piece is named " + id);
        return *piece;
    }

    bool hasAny(const std::function<bool(const Placement&)>& matches) const {
        return std::ranges::any_of(pieces, matches);
    }

    const std::vector<Placement> pieces = levels::readPlacements(Levels::MAIN);
};

// A piece that comes too near a loose one joins its group.
TEST_F(Layout, KeepsItsPiecesAndGroups) {
    // All members of a group carry the same list of names, so the set counts the group once
    // however many members it has.
    std::set<Names> groups;
    int members = 0;
    for (const Placement& piece : pieces) {
        if (const Names group = groupOf(piece); !group.empty()) {
            groups.insert(group);
            ++members;
        } else {
            // A piece of these kinds must share a group with what carries it; alone it would have
            // nothing to rest on.
            EXPECT_FALSE(isAnyOf(piece, {"log", "tinyLog", "snail", "deadLeaf", "windMill"}))
                << describe(piece) << " rests on nothing";
        }
    }
    // The totals are fixed numbers, so a piece that is added, removed or drawn into another group
    // on purpose needs them changed here and in the tables below.
    EXPECT_EQ(pieces.size(), 1038U);
    EXPECT_EQ(groups.size(), 66U);
    EXPECT_EQ(members, 212);
}

TEST_F(Layout, EachSeasonHoldsExactlyItsPiecesOfEachKind) {
    // Each entry gives the kind, its pieces and, after the slash, how many have an id:
    // smallPlatform 37/4 is 37 pieces, of which 4 are named. The kinds must stand in the order of
    // a sorted map and with exactly these separators, because the text is built from such a map
    // and compared as a whole.
    const std::map<std::string, std::string> expected{
        {"spring", "blockPlatform 10/10, checkPointLeft 3/3, checkPointRight 3/3, crumblingPlatform 23/0, "
                   "dandelion 13/0, graphic 1/1, largePlatform 11/0, log 19/19, movingPlatform 13/13, "
                   "mushroom 4/0, pegPlatform 6/6, player 1/1, seededDandelion 18/0, smallBush 20/1, "
                   "smallPlatform 37/4, smallWall 2/0, snail 3/3, startPlatform 1/1, startPlatformCave 1/1, "
                   "tinyLog 8/8, tinyPlatform 9/0, treeSpring 1/1"},
        {"summer",
         "beehive 3/3, blockPlatform 13/13, checkPointLeft 4/4, checkPointRight 3/3, "
         "crumblingPlatform 14/0, largePlatform 9/0, log 17/17, movingPlatform 22/22, mushroom 15/0, "
         "pegPlatform 14/11, pulleyPlatform 12/12, smallBush 35/0, smallPlatform 66/0, smallWall 11/0, "
         "swingPlatform 3/0, tinyLog 5/5, tinyPlatform 8/0, transitionPlatformSummer 1/0, "
         "treeSummer 1/0"},
        {"fall", "blockPlatform 8/8, blownGrass 43/0, checkPointLeft 3/3, checkPointRight 4/4, "
                 "crumblingPlatformFall 21/0, deadLeaf 26/26, largePlatformFall 10/5, log 10/10, "
                 "movingPlatformFall 13/13, movingWall 11/11, mushroom 7/0, pegPlatform 11/11, "
                 "pulleyPlatform 2/2, smallBushFall 7/6, smallPlatformFall 66/1, smallWall 6/1, tinyLog 1/1, "
                 "tinyPlatformFall 9/0, transitionPlatformFall 1/1, treeFall 1/1, windMill 5/5"},
        {"winter",
         "checkPointLeft 3/3, checkPointRight 4/4, crumblingPlatformWinter 3/0, graphic 7/0, "
         "icicle 75/0, largePlatformIce 12/4, largePlatformWinter 9/0, log 5/5, movingPlatformIce 7/7, "
         "movingPlatformWinter 4/4, pegPlatform 3/3, smallPlatformIce 44/1, smallPlatformWinter 17/0, "
         "smallWall 13/0, tinyCrumblingPlatformWinter 34/0, tinyPlatformWinter 11/0, tinyWall 5/0, "
         "transitionPlatformWinter 1/0, treeWinter 1/0"},
        {"space", "checkPointLeft 1/1, endAnimation 1/1, graphic 34/0, moon 1/0, movingPlatformSpace 2/2, "
                  "smallPlatformSpace 10/1, snail 1/1, transitionPlatformSpace 1/0, treeSpace 1/0"},
    };
    // Pieces of each kind, and how many of them have an id.
    std::map<std::string, std::map<std::string, std::pair<int, int>>> counts;
    for (const Placement& piece : pieces) {
        auto& [all, named] = counts[seasonOf(piece)][piece.typeID];
        ++all;
        named += piece.id.has_value();
    }
    for (const auto& [season, kinds] : counts) {
        std::string text;
        for (const auto& [kind, count] : kinds)
            text += (text.empty() ? "" : ", ") + kind + " " + std::to_string(count.first) + "/" +
                    std::to_string(count.second);
        EXPECT_EQ(text, expected.at(season)) << season;
    }
}

// Only a group's members are named by type and number, each number once. The layout gives them these names
// itself, so that moving a piece up or down among the others renames nothing.
TEST_F(Layout, GroupMembersAloneCarryTheNumberedNamesAndTheUnionOfTheirBoxes) {
    std::vector<int> numbers;
    std::map<std::string, std::set<Names>> groupsBySeason;
    for (const Placement& piece : pieces) {
        const Names group = groupOf(piece);
        std::smatch number;
        const std::string id = piece.id.value_or("");
        // The whole id must be the type, an underscore and digits: startPlatformCave_5 gives 5. An
        // id such as checkPoint1 does not match, and an unnamed piece has the empty string here,
        // so neither adds a number.
        if (std::regex_match(id, number, std::regex(piece.typeID + "_([0-9]+)"))) {
            numbers.push_back(std::stoi(number[1]));
            EXPECT_THAT(group, Contains(id));
        }
        if (group.empty())
            continue;
        groupsBySeason[seasonOf(piece)].insert(group);
        // The union is built afresh from the members' own boxes. Each member must list the same
        // names in the same order, so whichever piece one starts from leads to the same group and
        // the same bounds.
        Rectangle united = boxOf(named(group.front()));
        for (const std::string& member : group) {
            EXPECT_EQ(groupOf(named(member)), group) << describe(piece);
            united = united.united(boxOf(named(member)));
        }
        const Rectangle given = piece.metaData.get<Rectangle>("groupBounds");
        EXPECT_NEAR(given.left(), united.left(), 1e-9) << describe(piece);
        EXPECT_NEAR(given.top(), united.top(), 1e-9) << describe(piece);
        EXPECT_NEAR(given.right(), united.right(), 1e-9) << describe(piece);
        EXPECT_NEAR(given.bottom(), united.bottom(), 1e-9) << describe(piece);
    }
    std::ranges::sort(numbers);
    // Sorted, the numbers must be 0 to 176 without a gap or a repeat, counted across all kinds
    // together: log_3 and snail_3 could not both exist. The other 35 of the 212 members have ids
    // of another form.
    std::vector<int> each(177);
    std::iota(each.begin(), each.end(), 0);
    EXPECT_EQ(numbers, each);

    // These add up to 68, two more than the 66 groups, because a group with members on both sides
    // of a border counts in each season.
    const std::map<std::string, std::size_t> expected{
        {"spring", 21}, {"summer", 21}, {"fall", 20}, {"winter", 5}, {"space", 1}};
    for (const auto& [season, count] : expected)
        EXPECT_EQ(groupsBySeason[season].size(), count) << season;
}

TEST_F(Layout, TheLandmarksStandWhereTheClimbExpectsThem) {
    const std::vector<std::pair<std::string, Point>> landmarks{
        {"checkPoint1", {1961, -406.5}},      {"checkPoint2", {2939, -991.5}},
        {"checkPoint3", {3282.5, -2181}},     {"checkPoint4", {3912, -3406.5}},
        {"checkPoint5", {1190.5, -3551.5}},   {"checkPoint6", {2778.5, -4592.5}},
        {"checkPoint7", {2823.5, -5689.5}},   {"checkPoint8", {2179.5, -6801.5}},
        {"checkPoint9", {5890, -7532}},       {"checkPoint10", {6982.5, -8918.5}},
        {"checkPoint11", {7202, -10115.5}},   {"checkPoint12", {4372, -11151}},
        {"checkPoint13", {680.5, -11369.5}},  {"checkPoint14", {4430.5, -12433.5}},
        {"checkPoint15", {7362, -13682}},     {"checkPoint16", {3889.5, -13946.5}},
        {"checkPoint17", {665, -15202.5}},    {"checkPoint18", {4974, -15684}},
        {"checkPoint19", {8263.5, -15813}},   {"checkPoint20", {6379.5, -16841}},
        {"checkPoint21", {1611.5, -17426.5}}, {"checkPoint22", {3306, -18431.5}},
        {"checkPoint23", {8430, -18568.5}},   {"checkPoint24", {9121, -19251}},
        {"checkPoint25", {5353, -19942.5}},   {"checkPoint26", {4480.5, -20788}},
        {"checkPoint27", {8915, -20859}},     {"checkPoint28", {7174.5, -21977.5}},
        {levels::PLAYER, {188, -43.5}},       {"startPlatformCave_5", {0, 308.5}},
        {"ending", {4350, -25967}},
    };
    for (const auto& [id, position] : landmarks)
        EXPECT_EQ(positionOf(named(id)), position) << id;

    const std::vector<std::pair<std::string, Point>> byKind{
        {"transitionPlatformSummer", {2715, -5628.5}},
        {"transitionPlatformFall", {3710, -12372}},
        {"transitionPlatformWinter", {1533, -17371.5}},
        {"transitionPlatformSpace", {7096, -21925}},
        {"moon", {4118, -26367}},
    };
    for (const auto& [kind, position] : byKind) {
        // These are found by type, since some have no id, such as the moon. There must be just one
        // of the type, or the position would not tell which one is meant.
        EXPECT_EQ(std::ranges::count(pieces, kind, &Placement::typeID), 1) << kind;
        EXPECT_TRUE(hasAny([&](const Placement& piece) {
            return piece.typeID == kind && positionOf(piece) == position;
        })) << kind;
    }
}

TEST_F(Layout, MoversAndPulleysHaveRecordsThatNameTheRightPieces) {
    for (const Placement& piece : pieces) {
        if (isAnyOf(piece, {"moving"})) {
            SCOPED_TRACE(describe(piece));
            const Value& movement = recordOf(piece, "movement");
            EXPECT_GE(movement.get<ValueArray>("wayPoints", {}).size(), 2U);
            // A mover may depend on another one: the piece that it names must exist, or named
            // throws, and the movement record of that piece must have a startContactGroup.
            if (const auto leaderID = movement.find<std::string>("startObjectID")) {
                EXPECT_TRUE(recordOf(named(*leaderID), "movement").has("startContactGroup"));
            }
        } else if (isAnyOf(piece, {"pulleyPlatform"})) {
            SCOPED_TRACE(describe(piece));
            const Placement& partner = named(recordOf(piece, "pulley").get<std::string>("otherPlatformID"));
            const Placement& axle = named(recordOf(piece, "pulley").get<std::string>("axleID"));
            // The two platforms must name each other, so the record of either one leads back to
            // the first. Each pair is thus checked twice, once from each side.
            EXPECT_EQ(recordOf(partner, "pulley").find<std::string>("otherPlatformID"), piece.id);
            EXPECT_THAT(groupOf(piece), testing::AllOf(Contains(partner.id), Contains(axle.id)));
            EXPECT_NEAR(boxOf(axle).center().x, boxOf(piece).center().x, 15);
            // y grows downwards, so this puts the whole axle above the platform.
            EXPECT_LT(boxOf(axle).bottom(), boxOf(piece).top());
        }
    }
}

TEST_F(Layout, PlantsStandOnFirmPlatforms) {
    for (const Placement& plant : pieces) {
        if (!isAnyOf(plant, {"smallBush", "dandelion", "seededDandelion", "blownGrass", "mushroom"}))
            continue;
        const Point root = positionOf(plant);
        // Two tests make a support: the depth says that the root is at the surface, and the box,
        // stretched by 7 up and down, says that it is not beside the platform.
        const auto carries = [&](const Placement& ground) {
            const double slope = ground.state.get<double>("rotation", 0);
            const Point along = root - positionOf(ground);
            // The offset along the platform's own downward axis, so that a tilt does not count as
            // height. At a slope of 0.1 a root 100 along the surface is offset by about (99.5,
            // 10), and 10 * 0.995 - 99.5 * 0.0998 is about 0. A negative depth is above the
            // surface.
            const double depth = along.y * std::cos(slope) - along.x * std::sin(slope);
            // A bush in a heap of leaves stands a little above the ground.
            return depth > -7 && depth < 3 && (isFirm(ground) || isAnyOf(ground, {"startPlatform"})) &&
                   boxOf(ground).inflated(0, 7).contains(root);
        };
        EXPECT_TRUE(hasAny(carries)) << describe(plant);
    }
}

TEST_F(Layout, IciclesHangUnderFirmPlatformsOrInTheTree) {
    for (const Placement& icicle : pieces) {
        if (icicle.typeID != "icicle")
            continue;
        // The box is moved down by 2, so an icicle may hang up to 2 units below the bottom edge
        // and still counts as held.
        const auto holds = [&](const Placement& support) {
            return (isFirm(support) || support.typeID == "treeWinter") &&
                   boxOf(support).translated({0, 2}).contains(positionOf(icicle));
        };
        EXPECT_TRUE(hasAny(holds)) << describe(icicle);
    }
}

TEST_F(Layout, CheckPointsRiseThroughTheSeasonsWithSafeGroundUnderTheSpawnPoint) {
    // Each key is the last checkpoint of its season, and lower_bound finds the first key that is
    // not smaller: 6 gives SPRING and 7 gives SUMMER. The keys agree with the table of pieces,
    // where spring has 3 + 3 checkpoints and summer 4 + 3, which makes 13.
    const std::map<int, std::string> seasonUpTo{
        {6, "SPRING"}, {13, "SUMMER"}, {20, "FALL"}, {routes::LAST_LEG, "WINTER"}};
    constexpr double EDGE_DISTANCE = 25;
    constexpr double STEP = 8;
    // Her box as if she stood at the origin, so that moving it by a spawn point puts her there.
    const Rectangle girl =
        boxOf(named(levels::PLAYER)).translated(Point{} - positionOf(named(levels::PLAYER)));

    double lastY = 0;
    for (int number = 1; number <= routes::LAST_LEG; ++number) {
        const Placement& checkPoint = named(routes::checkPointID(number));
        SCOPED_TRACE(describe(checkPoint));
        EXPECT_EQ(recordOf(checkPoint, "checkPoint")["section"], seasonUpTo.lower_bound(number)->second);
        // exchange hands back the height of the checkpoint before and stores this one for the next
        // round. The start value of 0 lies below the first checkpoint, which stands at -406.5.
        EXPECT_LT(positionOf(checkPoint).y, std::exchange(lastY, positionOf(checkPoint).y));

        const Rectangle body = girl.translated(spawnPointOf(checkPoint));
        // Ground counts only if it is firm, not of an Ice type and not rotated, has its top within
        // 8 of her soles, and reaches at least 25 past her box on both sides.
        EXPECT_TRUE(hasAny([&](const Placement& ground) {
            const Rectangle box = boxOf(ground);
            return isFirm(ground) && !ground.typeID.ends_with("Ice") && !ground.state.has("rotation") &&
                   std::abs(box.top() - body.bottom()) <= STEP && box.left() <= body.left() - EDGE_DISTANCE &&
                   box.right() >= body.right() + EDGE_DISTANCE;
        }));
    }
}

/// The ids that the layout of a level gives its pieces: those that the compiled level keeps, unlike a name
/// that the drawing program makes up.
std::set<std::string> ownIDsOf(const std::string& levelID) {
    // A name passes only if it stands in both the compiled level and the drawing. An id that the
    // compiler made is missing from the drawing, and a name that the drawing program made is
    // missing from the compiled level.
    std::set<std::string> compiled;
    for (const Placement& piece : levels::readPlacements(levelID)) {
        if (piece.id)
            compiled.insert(*piece.id);
    }
    std::set<std::string> own;
    // The leading colons reach the compiler's namespace; plain levels would mean the one inside
    // tolva.
    const auto layout = ::levels::SourceFile::read(TOLVA_SOURCE_DIR "/assets/levels/" + levelID + ".svg");
    for (const ::levels::Piece& piece : ::levels::readLayout(layout)) {
        if (compiled.contains(piece.name))
            own.insert(piece.name);
    }
    return own;
}

// A guide that names a piece by an id that the compiler makes would name another one after the piece is
// raised or lowered in the drawing, since those ids count pieces in the order of the file.
TEST_F(Layout, TheGuidesNamePiecesByTheIdsThatTheLayoutGivesThem) {
    const std::map<std::string, std::set<std::string>> ownIDs{{Levels::MAIN, ownIDsOf(Levels::MAIN)},
                                                              {Levels::SECRET, ownIDsOf(Levels::SECRET)}};
    const std::set<std::string> notNames{"window", "leg", "secret", "cave", "bobbers", "exit"};
    int names = 0;
    for (const auto& entry : std::filesystem::directory_iterator(routes::routesFolder() / "guides")) {
        std::istringstream lines(readFile(entry.path()));
        // Every guide starts in the main level. The words leg, secret and exit lead back to it,
        // and cave goes to the secret one, so the same name may be right before a cave line and
        // wrong after it.
        std::string levelID = Levels::MAIN;
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::string word;
            // Only the first word counts, and what follows a # is dropped first, so a blank or
            // commented line leaves the word empty and is skipped below.
            std::istringstream(line.substr(0, line.find('#'))) >> word;
            // The doors lead into the cave and out of it again.
            if (word == "leg" || word == "secret" || word == "exit")
                levelID = Levels::MAIN;
            else if (word == "cave")
                levelID = Levels::SECRET;
            if (word.empty() || notNames.contains(word) ||
                std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-')
                continue;
            ++names;
            EXPECT_TRUE(ownIDs.at(levelID).contains(word))
                << entry.path().filename().string() << ":" << number << ": \"" << word
                << "\" is no id that the layout " << levelID
                << ".svg gives a piece: give the piece this id (Object > Object Properties, \"ID\"), or name "
                   "it by its position";
        }
    }
    // Without this the test would pass on an empty folder or on guides that name nothing.
    EXPECT_GT(names, 0);
}

// The build refuses a flipped or scaled piece of a type that has a body, and lets the others be drawn as
// the author likes; so the compiler's word for it must be the game's.
TEST(LevelCompileData, GivesABodyToTheTypesThatTheGameGivesOne) {
    for (const ::levels::ObjectCompileData& type : ::levels::LevelCompileData::objectsCompileData()) {
        const auto setup = std::ranges::find_if(GameObjects::objects().array(), [&](const Value& entry) {
            return entry.object<kiv::GameObjectSetup>()->id == type.typeID;
        });
        // Ends the test if the game lacks the type, since the iterator would then have nothing
        // behind it to read.
        ASSERT_NE(setup, GameObjects::objects().array().end()) << type.typeID;
        const auto& behaviors = setup->object<kiv::GameObjectSetup>()->behaviors;
        const bool hasPhysics =
            std::ranges::find(behaviors, "physics", &kiv::BehaviorSetup::id) != behaviors.end();
        // In the game a type has a body if one of its behaviours has the id physics, while the
        // compiler says so in a flag of its own.
        EXPECT_EQ(type.hasBody, hasPhysics) << type.typeID;
    }
}

// A mirrored piece would collide where it is not drawn, since scale never reaches a body.
TEST(SecretLayout, TheWallsCloseTheRoomWhereTheyAreDrawn) {
    const std::vector<Placement> pieces = levels::readPlacements(Levels::SECRET);
    std::vector<Rectangle> walls;
    for (const Placement& piece : pieces) {
        if (piece.typeID.starts_with("bouncyWall")) {
            EXPECT_FALSE(piece.state.has("scale")) << describe(piece);
            walls.push_back(boxOf(piece));
        }
    }
    EXPECT_EQ(walls.size(), 20U);
    // Along the middle of the ring, 25 px inside each edge of the 2000 px room.
    for (double along = 25; along <= 1975; along += 5) {
        // One point on each of the four sides. With samples 5 px apart, a gap wider than that
        // between two walls cannot slip through.
        for (const Point point :
             {Point{along, 25}, Point{along, 1975}, Point{25, along}, Point{1975, along}}) {
            EXPECT_TRUE(std::ranges::any_of(walls, [&](const Rectangle& wall) {
                return wall.contains(point);
            })) << Value(point).toString();
        }
    }
}

} // namespace
} // namespace tolva
