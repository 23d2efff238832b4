/*
 * Checks the compiler that turns an SVG layout and a JSON record into a level's placements, and
 * the shipped SVG files themselves. Small writers build layouts and records with one piece or
 * placement a line, so that an expected message can name an exact line; the text then goes through
 * compile or compileLayout, and errorOf gives the message of a refusal. Where a layout may not
 * hold a piece, tests read its transform and box directly instead. Tests on saved Inkscape files
 * take the same way with text from disk, and the last ones parse the shipped drawings without
 * compiling them.
 */
#include "compiler/LevelCompiler.h"

#include "compiler/Macros.h"
#include "compiler/Transform.h"
#include "platform/core/Numbers.h"
#include "platform/geometry/Matrix.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "support/Errors.h"

#include <gmock/gmock.h>
#include <map>
#include <numbers>
#include <pugixml.hpp>
#include <random>

namespace levels {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each piece ends with its own line break, so the n-th piece of a layout stands on line n + 1.
// Without an id the attribute is written empty, which the compiler takes as no id. The arguments
// go into the markup as they are, between single quotes, so a test can also pass broken text.
std::string piece(const std::string& picture, const std::string& transform, const std::string& id = "") {
    return "<use href='../graphics/" + picture + ".svg#art' id='" + id + "' transform='" + transform +
           "'/>\n";
}

// Her box there is (-8, -493, 16, 45), which ends at y -448. That is clear of pieces around the
// origin, yet within the 700 px beyond which a piece counts as apart from the climb.
const std::string PLAYER = piece("Player", "translate(0 -500)", "player");

/// A layout whose first piece stands on line 2.
std::string svg(const std::string& pieces) {
    return "<svg>\n" + pieces + "</svg>\n";
}

ValueArray compileLayout(const std::string& layout, const std::string& record) {
    // The layout's path lies in assets/levels, from where a piece's ../graphics leads to
    // assets/graphics. The text itself comes from the argument, not from a file of that name.
    // Messages call the two sources by these names whatever text a test passes, which is why
    // expectations on files from disk also say test.svg and test.json.
    return compileLevel({TOLVA_SOURCE_DIR "/assets/levels/test.svg", layout}, {"test.json", record});
}

/// The first piece stands on line 2. A level needs a player, so one stands after the pieces unless they
/// have her.
ValueArray compile(const std::string& pieces, const std::string& record = R"({"objects": []})") {
    // She is added after the pieces, so the first of them keeps index 0 among the placements and
    // she comes last. The check is a plain search for the picture's file name, so pieces that
    // mention it bring their own player at a place of their choice.
    return compileLayout(svg(pieces.find("Player.svg") == std::string::npos ? pieces + PLAYER : pieces),
                         record);
}

std::vector<std::string> idsOf(const ValueArray& placements) {
    std::vector<std::string> ids;
    // A placement without an id gives the text "null", so an expectation can list named and
    // unnamed pieces in one row.
    for (const Value& placement : placements)
        ids.push_back(placement["id"].toString());
    return ids;
}

/// The pose that the compiler gives a transform, on its grids of positions and scales, for the pieces that a
/// layout may not hold as they are, such as a flipped log.
Pose snappedPoseOf(const std::string& transform) {
    // Adding a half and taking the floor rounds to the nearest step, with halves going up for
    // negative values too. 3124.001 is 62480.02 twentieths, so it becomes 3124; the scale 0.967407
    // is 63399.985 parts of 65536, so it becomes 63400 / 65536 = 0.9674072265625. The turn stays
    // as it was read. The loops run over pointers so that they write into the pose itself.
    Pose pose = readTransform(transform);
    for (double* position : {&pose.position.x, &pose.position.y})
        *position = std::floor(*position * 20 + 0.5) / 20;
    for (double* factor : {&pose.scale.x, &pose.scale.y})
        *factor = std::floor(*factor * 65536 + 0.5) / 65536;
    return pose;
}

Rectangle boxOf(const std::string& picture, const Pose& pose) {
    // A picture that belongs to no object type is a decoration and compiles as the type "graphic".
    // That type brings no box of its own, so a decoration's box is empty and lies at its position,
    // as (5, -8.5, 0, 0) for the rock below.
    const auto typeID = Macros::getObjectTypeID("tolva.assets.graphics." + picture);
    const auto* type = Macros::getObjectCompileData(typeID ? *typeID : "graphic");
    return Macros::getObjectBounds(pose.position.x, pose.position.y, pose.scale.x, pose.scale.y,
                                   pose.rotation, type->bounds);
}

TEST(LevelCompiler, BoxesFollowTheTransformToTheLastDigit) {
    // The rectangles are compared exactly, hence widths such as 20.00000000000001. The log's own
    // box is 150 by 20 from its origin: turned by 90 degrees, its far corner (150, 20) goes to
    // (-20, 150), so at (3124, -375) the box runs from x 3104 to 3124 and from y -375 to -225. The
    // matrix that writes the same turn must give the same last digit. The turned tiny platform, 40
    // by 20, comes out 20 · 2 = 40 wide and 40 · 0.5 = 20 high.
    const struct {
        const char *picture, *transform;
        Rectangle bounds;
        /// Whether a layout may hold the piece so, as it may not a flipped log or a tiny platform doubled.
        bool isHeld;
    } cases[] = {
        {"Log", "translate(3124 -375) rotate(90)", {3104, -375, 20.00000000000001, 150}, true},
        {"Log", "matrix(0,1,-1,0,3124.001,-375)", {3104, -375, 20.00000000000001, 150}, true},
        // A mirrored box covers what the piece covers.
        {"BouncyWall", "translate(1950 50) scale(-1)", {1550, 0, 400, 50}, false},
        {"Log", "matrix(-1,0,0,1,2755,-1857)", {2605, -1857, 150, 20}, false},
        {"Log", "translate(3124 -375) rotate(90) scale(1 -1)", {3124, -375, 20.00000000000001, 150}, false},
        {"TinyPlatform", "translate(4379 -5310) scale(0.967407 1)", {4379, -5310, 38.6962890625, 20}, true},
        // The game turns the piece first, so its box is turned, then scaled.
        {"TinyPlatform",
         "translate(100 50) rotate(90) scale(0.5 2)",
         {60, 50, 40.000000000000007, 20},
         false},
        {"Rock_1", "translate(5 -8.5)", {5, -8.5, 0, 0}, true},
    };
    for (const auto& [picture, transform, bounds, isHeld] : cases) {
        EXPECT_EQ(boxOf(picture, snappedPoseOf(transform)), bounds) << transform;
        // Pieces that a layout may not hold are checked through the macros alone. The others go
        // through the whole compiler as well, where the piece is placement 0 because it comes
        // first. The player's usual place near the origin would not do here, with a piece as far
        // up as y -5310.
        if (isHeld) {
            // She stands beside the piece, since a piece far from all others is refused.
            const Point at = snappedPoseOf(transform).position;
            const std::string player = piece(
                "Player", "translate(" + numberText(at.x) + " " + numberText(at.y - 100) + ")", "player");
            EXPECT_EQ(compile(piece(picture, transform) + player)[0]["metaData"].get<Rectangle>("bounds"),
                      bounds)
                << transform;
        }
    }
}

TEST(LevelCompiler, BoxesAreAdjacentWithinFivePixelsButNeverDiagonally) {
    // The box covers 0 to 10 both ways. The first neighbour begins at y 15, a gap of exactly 5,
    // and shares no more than the edge x = 10, which still counts; the second ends at x -5, again
    // 5 away. At 15.05 the gap is one step of the position grid too wide. The last is 1 px away in
    // both directions, so the ranges overlap in neither, and the short distance does not make up
    // for that.
    const Rectangle box{0, 0, 10, 10};
    EXPECT_TRUE(Macros::objectsAreAdjacent(box, {10, 15, 10, 10}));
    EXPECT_TRUE(Macros::objectsAreAdjacent(box, {-15, 5, 10, 10}));
    EXPECT_FALSE(Macros::objectsAreAdjacent(box, {0, 15.05, 10, 10}));
    EXPECT_FALSE(Macros::objectsAreAdjacent(box, {11, 11, 10, 10}));
}

TEST(LevelCompiler, GroupsLooseThingsWithTheirSupportAndNamesThem) {
    // The first platform and its bush are both fixed, so they form no kept group and stay unnamed;
    // the id "instance7" counts as none. In the second pile the snail is not fixed, which keeps
    // the group. The pieces without a name of their own are numbered 0, 1 and 2 in the order of
    // the file, and the snail's own id uses up no number.
    const auto placements =
        compile(piece("SmallPlatform", "translate(0 0)", "instance7") +
                piece("SmallBush", "translate(50 0)") + piece("SmallPlatform", "translate(500 0)") +
                piece("Player", "translate(580 -52)", "player") + piece("SmallBush", "translate(520 0)") +
                piece("SnailIdle", "translate(550 -18)", "snail01") + piece("Rock_1", "translate(500 0)"));
    EXPECT_THAT(idsOf(placements), ElementsAre("null", "null", "smallPlatform_0", "player", "smallBush_1",
                                               "snail01", "graphic_2"));
    // The player stands on the same platform, yet the group leaves her out. Its bounds join the
    // boxes that have a size: the platform's from (500, 0) to (600, 20) and the snail's from y
    // -18, so the height is 18 + 20 = 38.
    const Value metaData = placements[5]["metaData"];
    EXPECT_EQ(metaData["groupObjects"].toString(), "[smallPlatform_0,smallBush_1,snail01,graphic_2]");
    EXPECT_EQ(metaData.get<Rectangle>("groupBounds"), (Rectangle{500, -18, 100, 38}));
    EXPECT_FALSE(placements[3]["metaData"].has("groupObjects"));
}

TEST(LevelCompiler, AnyPileOfFixedPiecesCompilesForOnlyKeptGroupsAreBounded) {
    std::string wall;
    // The loop makes one platform more than a group may hold, each 20 px above the last and so
    // touching it; with the player that gives MAX_GROUP_SIZE + 2 placements. Since the platforms
    // are all fixed, no group is kept and its size does not matter. A pile of logs one over the
    // limit is refused in a later test.
    for (int height = 0; height <= static_cast<int>(Macros::MAX_GROUP_SIZE); ++height)
        wall += piece("SmallPlatform", "translate(0 " + std::to_string(-20 * height) + ")");
    const auto placements = compile(wall);
    EXPECT_EQ(placements.size(), Macros::MAX_GROUP_SIZE + 2);
    for (const Value& placement : placements)
        EXPECT_FALSE(placement["metaData"].has("groupObjects"));
}

TEST(LevelCompiler, PairingByHandCountsOnlyWithTheSeed) {
    const auto placements =
        compile(piece("PegPlatform", "translate(0 0)", "a") + piece("PegPlatform", "translate(500 0)", "b") +
                    piece("PegPlatform", "translate(900 0)", "c"),
                R"({"objects": [{"id": "b", "metaData": {"groupObjects": ["a", "c"]}}]})");
    // Piece a is the seed. The record of b names it, which pairs the two. It names c as well, but
    // a pairing is tested against the seed alone, so c stays out although b is a member.
    EXPECT_EQ(placements[1]["metaData"]["groupObjects"].toString(), "[a,b]");
    EXPECT_FALSE(placements[2]["metaData"].has("groupObjects"));
}

TEST(LevelCompiler, WritesGeneratedAndHandWrittenFieldsAsJson) {
    const auto placements =
        compile(piece("MovingPlatform", "translate(188 -43.5)", "lift") + piece("Rock_1", "rotate(180)"),
                R"({"objects": [{"id": "lift", "state": {"behaviors": {"movement": {"startTimeOffset": 1.0,)"
                R"( "wayPoints": [{"time": 1, "x": 0, "y": 0}]}}}}]})");
    // The expected text fixes the format: one placement a line, commas between them and a line
    // break at the end. What the compiler derives, such as position and bounds, stands beside what
    // the record adds, here the movement. A turn of 0 and a scale of 1 are left out, the rock's
    // half turn is written in radians, and 1.0 becomes 1.
    EXPECT_EQ(
        placementListText(placements),
        "[\n"
        R"({"id":"lift","typeID":"movingPlatform","state":{"position":{"x":188,"y":-43.5},)"
        R"("behaviors":{"movement":{"startTimeOffset":1,"wayPoints":[{"time":1,"x":0,"y":0}]}}},)"
        R"("metaData":{"bounds":{"x":188,"y":-43.5,"width":100,"height":20}}},)"
        "\n"
        R"({"id":null,"typeID":"graphic","state":{"position":{"x":0,"y":0},"rotation":3.141592653589793,)"
        R"("behaviors":{"graphic":{"graphic":"tolva.assets.graphics.Rock_1"}}},)"
        R"("metaData":{"bounds":{"x":0,"y":0,"width":0,"height":0}}})"
        ",\n"
        R"({"id":"player","typeID":"player","state":{"position":{"x":0,"y":-500}},)"
        R"("metaData":{"bounds":{"x":-8,"y":-493,"width":16,"height":45}}})"
        "\n]\n");
}

TEST(LevelCompiler, MistakesAreReportedWithFileAndLine) {
    const std::string log = piece("Log", "", "log");
    const struct {
        std::string pieces, record, error;
    } cases[] = {
        {log + "<use href=>\n", R"({"objects": []})", "test.svg:3:"},
        {log + "<rect/>\n", R"({"objects": []})",
         "test.svg:3: a rectangle (the rectangle tool) is a drawn shape"},
        {log + piece("Lgo", ""), R"({"objects": []})", "test.svg:3: no such picture"},
        {piece("Log", "translate(1 x)"), R"({"objects": []})", "test.svg:2: wrong arguments for translate"},
        {piece("Log", "translate(1 -)"), R"({"objects": []})", "test.svg:2: wrong arguments for translate"},
        {piece("Log", "translate(1 2) turn(5)"), R"({"objects": []})", "test.svg:2: a transform is"},
        {log + log, R"({"objects": []})", "test.svg:3: \"log\": duplicate id"},
        {log, "{\"objects\": [\n{\"id\": \"lift\"}]}", "test.json:2: \"lift\": no piece"},
        {log, R"({"objects": [{"id": "log", "state": {"position": 1}}]})",
         "test.json:1: \"log\": the state's"},
        {log, R"({"objects": [{"id": "log", "metaData": {"groupObjects": "lift"}}]})",
         "test.json:1: \"log\": \"groupObjects\" is a list of ids"},
        {log, "[]", "test.json: Unknown level expression type"},
    };
    for (const auto& mistake : cases)
        EXPECT_THAT(errorOf([&] { compile(mistake.pieces, mistake.record); }), HasSubstr(mistake.error));
}

/// The flooding as a walk over the whole pool for each member, which takes time in the square of the pieces.
std::vector<std::vector<PieceRecord*>> groupsByWalking(std::vector<PieceRecord*> pool) {
    std::vector<std::vector<PieceRecord*>> groups;
    // A seed stays in the pool while the pieces that it gathers leave it, so that no later seed
    // takes them again.
    for (std::size_t index = 0; index < pool.size(); ++index) {
        PieceRecord* seed = pool[index];
        std::vector members{seed};
        // The list grows while the loop runs over it: a member just added is compared with the
        // pool in its turn, until nothing new is found. The loop counts with an index because an
        // iterator would not survive the growth.
        for (std::size_t member = 0; member < members.size(); ++member) {
            for (auto candidate = pool.begin(); candidate != pool.end();) {
                // A pairing by hand is tested against the seed, adjacency against the current
                // member, so a group spreads by touch but not by name. The call to erase gives the
                // iterator of the next element, which is why the step forward is taken in the
                // other branch alone.
                if (*candidate != seed &&
                    (Macros::objectsAreGrouped(*seed, **candidate) ||
                     Macros::objectsAreAdjacent(members[member]->bounds, (*candidate)->bounds))) {
                    members.push_back(*candidate);
                    candidate = pool.erase(candidate);
                } else {
                    ++candidate;
                }
            }
        }
        const bool isPaired = std::ranges::any_of(
            members, [&](const PieceRecord* member) { return Macros::objectsAreGrouped(*seed, *member); });
        // A piece alone makes no group. Two or more do when one of them is not fixed, or when the
        // seed is paired by hand, in which case even fixed pieces stay together.
        if (members.size() > 1 && (isPaired || !Macros::allObjectsStatic(members)))
            groups.push_back(members);
    }
    return groups;
}

TEST(LevelCompiler, GroupsAsAWalkOverThePoolWouldInAnyLayout) {
    // With a fixed seed a failing layout comes back on the next run, so its number in the message
    // is of use.
    std::mt19937 random(29);
    for (int layout = 0; layout < 30; ++layout) {
        std::vector<PieceRecord> records(300);
        for (std::size_t index = 0; index < records.size(); ++index) {
            PieceRecord& record = records[index];
            // Corners lie on steps of 12.5 from -1250 to 1250 and sizes on steps of 10 from -20 to
            // 80, so gaps can be under, at or over the limit of 5, and some boxes are empty or
            // have a negative size. The braces below evaluate their four calls from left to right,
            // which keeps the random draws in one order.
            const auto coordinate = [&] { return std::uniform_int_distribution(-100, 100)(random) * 12.5; };
            const auto size = [&] { return std::uniform_int_distribution(-2, 8)(random) * 10.0; };
            record.bounds = {coordinate(), coordinate(), size(), size()};
            // About three pieces in four are fixed, one in three has an id and one in ten names a
            // piece by its index. That name may belong to a piece without an id, or to the naming
            // piece itself, so pairings that lead nowhere occur as well.
            record.isStatic = random() % 4 != 0;
            if (random() % 3 == 0)
                record.id = "piece" + std::to_string(index);
            if (random() % 10 == 0)
                record.groupObjects = {"piece" + std::to_string(random() % records.size())};
        }
        std::vector<PieceRecord*> pool;
        // The vector has its final size by now, so pointers to its elements stay valid and can
        // stand for the pieces when groups are compared.
        for (PieceRecord& record : records)
            pool.push_back(&record);

        std::vector<std::vector<PieceRecord*>> found;
        for (const GroupRecord& group : Macros::getLevelObjectGroups(pool, "graphic"))
            found.push_back(group.objects);
        // The lower limit keeps the comparison from passing on two empty lists. The equality then
        // covers the order of the groups and of the members within each, not merely which pieces
        // belong together.
        EXPECT_GE(found.size(), 5u) << "layout " << layout;
        EXPECT_EQ(found, groupsByWalking(pool)) << "layout " << layout;
    }
}

/// A record of named pieces, one placement a line from line 2, as `placement("lift", movement(…))`.
std::string record(const std::vector<std::string>& placements) {
    std::string text = "{\"objects\": [";
    // The address tells which placement is the first, and that one takes a line break without a
    // comma. A placement that holds a line break itself moves those after it down by a line.
    for (const std::string& placement : placements)
        text += (&placement == placements.data() ? "\n" : ",\n") + placement;
    return text + "\n]}\n";
}

// The behaviours are text without their outer braces, and empty text gives an empty map.
std::string placement(const std::string& id, const std::string& behaviors) {
    return R"({"id": ")" + id + R"(", "state": {"behaviors": {)" + behaviors + "}}}";
}

// The further text follows the closing bracket of the way points directly, so it has to begin with
// a comma.
std::string movement(const std::string& wayPoints, const std::string& more = "") {
    return R"("movement": {"wayPoints": [)" + wayPoints + "]" + more + "}";
}

// A valid pair needs this state on both platforms, each naming the other: a partner that names
// another platform, or that has no placement in the record, is refused in the tests below.
std::string pulley(const std::string& other, const std::string& axle) {
    return R"("pulley": {"otherPlatformID": ")" + other + R"(", "axleID": ")" + axle + R"("})";
}

TEST(LevelCompiler, TakesEveryStateThatThePiecesBehavioursRead) {
    const std::string wayPoint = R"({"time": 1, "x": 0, "y": -100})";
    // The pieces stand 200 px or more from each other, too far to be adjacent, but near enough to
    // count as one climb. The compiled list keeps this order, so index 0 is the log, 1 the
    // crumbling platform, 2 the lift, 3 the checkpoint and 5 the left pulley.
    const std::string layout = piece("Log", "", "log") +
                               piece("CrumblingPlatform", "translate(0 -300)", "crumbling") +
                               piece("MovingPlatform", "translate(0 -600)", "lift") +
                               piece("CheckPoint_Left", "translate(0 -900)", "checkPoint1") +
                               piece("PulleyPlatform", "translate(0 -1200)", "right") +
                               piece("PulleyPlatform", "translate(-300 -1200)", "left") +
                               piece("PegPlatform", "translate(-150 -1400)", "axle");
    const std::vector<std::string> placements = {
        placement("log", R"("physics": {"velocity": {"x": 0, "y": -200}, "angularVelocity": 1})"),
        placement("crumbling", R"("physics": {"active": true}, "crumble": {"active": false})"),
        placement("lift", movement(wayPoint, R"(, "active": true, "origin": {"x": 5, "y": -600},)"
                                             R"( "startContactGroup": 1, "started": true, "startTime": 0)")),
        placement("checkPoint1", R"("checkPoint": {"section": null, "crossed": true})"),
        // Both ropes may run over one peg.
        placement("right", pulley("left", "axle")),
        placement("left", pulley("right", "axle")),
    };
    // The record's values are read back out of the state that the compiler merged with the
    // position from the layout. A section of null is accepted and reads as null again.
    const auto compiled = compile(layout, record(placements));
    EXPECT_EQ(compiled[0]["state"]["behaviors"]["physics"]["velocity"]["y"].as<double>(), -200);
    EXPECT_EQ(compiled[1]["state"]["behaviors"]["crumble"]["active"], Value(false));
    EXPECT_EQ(compiled[2]["state"]["behaviors"]["movement"]["origin"]["x"].as<double>(), 5);
    EXPECT_TRUE(compiled[3]["state"]["behaviors"]["checkPoint"]["section"].isNull());
    EXPECT_EQ(compiled[5]["state"]["behaviors"]["pulley"]["axleID"], Value("axle"));
}

TEST(LevelCompiler, EveryMistakeIsNamedAtItsOwnLine) {
    const std::string log = piece("Log", "", "log");
    const std::string lift = piece("MovingPlatform", "translate(0 -100)", "lift");
    const std::string wayPoint = R"({"time": 1, "x": 0, "y": -100})";
    const std::string pulleys = piece("PulleyPlatform", "", "right") +
                                piece("PulleyPlatform", "translate(300 0)", "left") +
                                piece("PegPlatform", "translate(40 -200)", "axleRight") +
                                piece("PegPlatform", "translate(340 -200)", "axleLeft");
    std::string deepGroups;
    for (int depth = 0; depth < 20000; ++depth)
        deepGroups += "<g>\n";
    for (int depth = 0; depth < 20000; ++depth)
        deepGroups += "</g>\n";
    const std::string empty = R"({"objects": []})";
    std::string pile;
    // A log is 20 px high and stands 20 px above the last, so the 33 touch in a row. Logs are not
    // fixed, unlike the wall of platforms above, so this group is kept and its size counts: one
    // over the limit of 32, reported at its first piece.
    for (int height = 0; height < 33; ++height)
        pile += piece("Log", "translate(0 " + std::to_string(-20 * height) + ")");
    std::string manyWayPoints = wayPoint;
    // One way point and 256 more make 257, one over the limit.
    for (int count = 1; count < 257; ++count)
        manyWayPoints += ", " + wayPoint;

    // A case brings its whole layout and record, as some need text outside the drawing or a place
    // for the player of their own. Where a message has a second number, it is the column, counted
    // in bytes from 1: in {"id": "log",} the closing brace is the 14th character, and the byte
    // \xe9 is the 42nd of its line.
    const struct {
        std::string layout, record, error;
    } cases[] = {
        // Whatever the game would refuse, or could not use.
        {svg(PLAYER + deepGroups), empty, "test.svg:35: groups nest more than 32 deep"},
        {svg(PLAYER + pile), empty, "test.svg:3: this piece starts a group of more than 32"},
        {svg(PLAYER + piece("Log", "rotate(1e308)")), empty,
         "test.svg:3: rotate(1e+308) is no turn that the physics can take"},
        {svg(PLAYER + piece("Log", "translate(1e308 0)")), empty,
         "test.svg:3: x 1e+308 is beyond the layout's range"},
        {svg(PLAYER + piece("Log", "translate(0 200000000)")), empty, "test.svg:3: y 200000000 is beyond"},
        {svg(PLAYER + piece("Log", "scale(40000)")), empty,
         "test.svg:3: scale x 40000 is beyond the layout's range"},
        {svg(PLAYER + piece("Log", "scale(1e308)")), empty, "test.svg:3: scale x 1e+308 is beyond"},
        {svg(PLAYER + piece("Log", "scale(0)")), empty, "test.svg:3: scale x 0 is 0 on the grid"},
        {svg(PLAYER + piece("Log", "scale(1 0.000001)")), empty,
         "test.svg:3: scale y 0.000001 is 0 on the grid"},
        {svg(PLAYER + "<use href='../levels/secret.svg#art'/>\n"), empty,
         "test.svg:3: \"../levels/secret.svg#art\" is not one of the game's pictures"},
        {svg(PLAYER + "<use href='../graphics/../levels/secret.svg#art'/>\n"), empty,
         "is not one of the game's pictures"},
        {svg(log), empty, "test.svg:1: no player"},
        {svg(PLAYER + log + piece("Player", "translate(0 -800)")), empty,
         "test.svg:4: a second player, and a level has one: the first is at line 2"},
        {svg(PLAYER + lift), empty, "test.svg:3: \"lift\": a movingPlatform needs a placement in test.json"},
        {svg(PLAYER + piece("MovingWall", "")), empty, "test.svg:3: a movingWall needs an id"},
        {svg(PLAYER + lift), record({placement("lift", movement(""))}),
         "test.json:2: \"lift\": a movement needs \"wayPoints\""},
        {svg(PLAYER + lift), record({placement("lift", R"("movement": {})")}),
         "test.json:2: \"lift\": a movement needs \"wayPoints\""},
        {svg(PLAYER + lift),
         record({placement("lift", movement(wayPoint + ",\n" + R"({"time": 0, "x": 0, "y": 0})"))}),
         "test.json:3: \"lift\": a way point's \"time\" is more than 0"},
        {svg(PLAYER + lift), record({placement("lift", movement(R"({"time": 1, "x": 0, "y": 1e308})"))}),
         "test.json:2: \"lift\": \"y\" 1e+308 is beyond"},
        {svg(PLAYER + lift), record({placement("lift", movement(R"({"time": 1, "x": "10", "y": 0})"))}),
         "test.json:2: \"lift\": \"x\" is a number, not 10"},
        {svg(PLAYER + lift), record({placement("lift", movement(R"({"time": 1, "x": 0})"))}),
         "test.json:2: \"lift\": a way point without \"y\""},
        {svg(PLAYER + lift), record({placement("lift", movement(wayPoint, R"(, "startObjectID": "lift")"))}),
         "test.json:2: \"lift\": \"startObjectID\" names another moving piece"},
        {svg(PLAYER + lift), record({placement("lift", movement(wayPoint, R"(, "startTimeOfset": 1)"))}),
         "test.json:2: \"lift\": \"startTimeOfset\": a movement holds only"},
        {svg(PLAYER + pulleys), record({placement("right", pulley("right", "axleRight"))}),
         "test.json:2: \"right\": \"otherPlatformID\" names the platform itself"},
        {svg(PLAYER + pulleys), record({placement("right", pulley("lefty", "axleRight"))}),
         "test.json:2: \"right\": \"otherPlatformID\": no piece of the layout has the id \"lefty\""},
        {svg(PLAYER + pulleys), record({placement("right", pulley("axleLeft", "axleRight"))}),
         "test.json:2: \"right\": \"otherPlatformID\" names \"axleLeft\", which is no pulleyPlatform"},
        {svg(PLAYER + pulleys),
         record({placement("right", pulley("left", "axleRight")),
                 placement("left", pulley("left", "axleLeft"))}),
         "test.json:2: \"right\": its partner \"left\" does not name it back"},
        {svg(PLAYER + pulleys + piece("Rock_1", "", "rock")),
         record({placement("right", pulley("left", "rock")), placement("left", pulley("right", "axleLeft")),
                 placement("rock", pulley("right", "axleLeft"))}),
         "test.json:4: \"rock\": a picture has no behaviour \"pulley\""},
        {svg(PLAYER + pulleys), record({placement("right", pulley("left", "axleRight"))}),
         "test.svg:4: \"left\": a pulleyPlatform needs a placement in test.json with its pulley state"},
        {svg(PLAYER + piece("CheckPoint_Left", "", "checkPoint1")),
         record({placement("checkPoint1", R"("checkPoint": {"section": "AUTUMN"})")}),
         "test.json:2: \"checkPoint1\": \"section\" is SPRING, SUMMER, FALL, WINTER or SPACE, not AUTUMN"},
        {svg(PLAYER + log), record({placement("log", movement(wayPoint))}),
         "test.json:2: \"log\": a log has no behaviour \"movement\""},
        {svg(PLAYER + log), record({placement("log", R"("physics": {"active": "no"})")}),
         "test.json:2: \"log\": \"active\" is true or false, not no"},
        {svg(PLAYER + lift), record({placement("lift", movement(wayPoint, R"(, "origin": {"x": 1})"))}),
         "test.json:2: \"lift\": an origin without \"y\""},
        {svg(PLAYER + lift), record({placement("lift", movement(manyWayPoints))}),
         "test.json:2: \"lift\": 257 way points, and a loop has at most 256"},

        // Nothing is silently changed or dropped.
        {svg(PLAYER + log), R"({"id": "main"})",
         "test.json:1: a level record lists its placements under \"objects\""},
        {svg(PLAYER + log), "{\n\"objcts\": []}",
         "test.json:2: \"objcts\": a level record holds only \"id\", \"objects\""},
        {svg(PLAYER + log), "{\n\"objects\": {}}",
         "test.json:2: a level record lists its placements under \"objects\""},
        {svg(PLAYER + log), "{\"objects\": [],\n\"objects\": []}",
         "test.json:2:1: \"objects\" is given twice in this map (first at line 1)"},
        {svg(PLAYER + lift),
         record({R"({"id": "lift", "state": {},)"
                 "\n"
                 R"("state": {}})"}),
         "test.json:3:1: \"state\" is given twice in this map (first at line 2)"},
        {svg(PLAYER + log), record({R"({"id": "log", "stat": {}})"}),
         "test.json:2: \"stat\": a placement holds only"},
        {svg(PLAYER + log) + "<use href='../graphics/Log.svg#art'/>\n", empty,
         "test.svg:5: outside the drawing"},
        {svg(PLAYER + log), record({R"({"id": "log", "metaData": {"groupObjects": ["player", 7]}})"}),
         "test.json:2: \"log\": \"groupObjects\" lists ids, and 7 is none"},
        {svg(PLAYER + log),
         record({R"({"id": "log", "state": {"behaviors": {}, "x": 12345678901234567890}})"}),
         "test.json:2:47: a whole number beyond 2^53"},
        {svg(PLAYER + piece("Log", "", "a\xe9") + piece("Log", "translate(500 0)", "a\xea")), empty,
         "test.svg:3:42: not UTF-8 text"},

        // Every message names the line of the mistake itself.
        {svg(PLAYER + log), "{\"objects\": [\n{\"id\": \"log\",}\n]}",
         "test.json:2:14: not JSON: syntax error while parsing object key"},
        {svg(PLAYER + log), record({R"({"id": 7})"}),
         "test.json:2: a placement names its piece by an \"id\" of text"},
        {svg(PLAYER + "<use href='../graphics/Log.svg#art'>\n" + log + log + "<g>\n" + log + "</g>\n"), empty,
         "test.svg:3: this <use> is never closed"},
        {svg(PLAYER + "<use href='../graphics/Log.svg#art'>\n" + piece("Log", "translate(99 0)") +
             "</use>\n"),
         empty, "test.svg:3: a <use> holds no other elements"},
        {svg(PLAYER + log + piece("Rock_1", "") + log), empty,
         "test.svg:5: \"log\": duplicate id, also at line 3"},
        {svg(PLAYER + piece("SmallPlatform", "") + piece("Log", "translate(0 -20)") +
             piece("Log", "translate(900 0)", "log_1")),
         empty,
         "test.svg:5: \"log_1\": duplicate id: the grouped piece at line 4 is given it too, as ids of this "
         "form are made for grouped pieces: give that piece an id of its own"},
        {svg(PLAYER + log), record({R"({"id": "log"})", R"({"id": "log"})"}),
         "test.json:3: \"log\": a second placement for this id; the first is at line 2"},
        {svg(PLAYER + piece("Log", "", "instance7")), record({placement("instance7", "")}),
         "test.json:2: \"instance7\": the piece at test.svg:3 has this name, but a name that begins with "
         "\"instance\""},
        {svg(PLAYER + log),
         record({R"({"id": "log", "metaData": {"groupObjects": [)"
                 "\n"
                 R"("lift"]}})"}),
         "test.json:3: \"lift\": no piece of the layout has this id"},
        {svg(PLAYER + "<use href='../graphics/Log.svg#Art'/>\n"), empty,
         "test.svg:3: \"../graphics/Log.svg#Art\": a piece shows its picture's \"#art\", not \"#Art\""},
        {svg(PLAYER + "<use href='../graphics/Lgo.svg#art'/>\n"), empty, "test.svg:3: no such picture"},
    };
    for (const auto& mistake : cases) {
        // The output is cut to 300 characters, since one of the layouts nests 20000 groups.
        EXPECT_THAT(errorOf([&] { compileLayout(mistake.layout, mistake.record); }), HasSubstr(mistake.error))
            << mistake.layout.substr(0, 300) << "\n"
            << mistake.record.substr(0, 300);
    }
}

/// The pose that a placement gives its piece.
Pose poseOf(const Value& placement) {
    // The compiler leaves out a turn of 0 and a scale of 1, so these are the defaults when the
    // fields are absent.
    const Value& state = placement["state"];
    return {state.get<Point>("position"), state.get("rotation", 0.0), state.get("scale", Point{1, 1})};
}

/// As a hand-written rotate() gives it.
double turnOf(double degrees) {
    // The order of the operations matters where turns are compared for equality. Dividing first
    // makes 90 / 180 = 0.5 exactly, and then half of pi; multiplying by pi first can round the
    // last digit differently.
    return degrees / 180 * std::numbers::pi;
}

TEST(LevelCompiler, ReadsEveryTransformAsSvgDefinesIt) {
    // Positions are written as the grid leaves them. rotate(90,315,165) sees the origin at (-315,
    // -165) from the centre, turns that to (165, -315) and adds the centre again: (480, -150).
    // rotate(45) translate(10 0) gives 7.0711 both ways, which is 141.42 twentieths, so 7.05. In
    // rotate(30) scale(-1 1) the mirror applies first in SVG but last in the game, which reverses
    // the sign of the angle.
    const struct {
        const char* transform;
        Pose pose;
        /// Whether the turn is that of the degrees written, to the last digit.
        bool isExact;
    } cases[] = {
        {"translate(5)", {{5, 0}}, true},
        {"translate(1,2)rotate(90)", {{1, 2}, turnOf(90)}, true},
        {"translate(1 -2) , scale(3)", {{1, -2}, 0, {3, 3}}, true},
        {" translate(1 -2),,scale(3) ,\t, rotate(90) ", {{1, -2}, turnOf(90), {3, 3}}, true},
        {"translate(1-2)scale(.5 -1.5e0)", {{1, -2}, 0, {0.5, -1.5}}, true},
        // A turn about a point, as Inkscape writes one: the piece turned by 15 degrees, and one turned
        // by 90 that was moved.
        {"rotate(15,1239.3631,245.18771)", {{105.7, -312.4}, turnOf(15)}, true},
        {"rotate(90,315,165)", {{480, -150}, turnOf(90)}, true},
        {"rotate(45) translate(10 0)", {{7.05, 7.05}, turnOf(45)}, true},
        {"rotate(90) rotate(-90)", {{0, 0}}, true},
        {"rotate(270)", {{0, 0}, turnOf(270)}, true},
        // A scaled piece turned by 15 degrees, to Inkscape's eight digits.
        {"matrix(0.93444362,0.25038341,-0.25881905,0.96592583,603.80392,-204.59367)",
         {{603.8, -204.6}, turnOf(14.9999998), {0.9674072265625, 1}},
         false},
        // Mirrors.
        {"matrix(-1,0,0,1,350,-100)", {{350, -100}, 0, {-1, 1}}, true},
        {"matrix(1,0,0,-1,0,0)", {{0, 0}, 0, {1, -1}}, true},
        // The game turns a piece before it mirrors it, so a mirror after a turn turns the other way; of the
        // two mirrors, the one with the smaller turn is taken.
        {"translate(3 4) rotate(30) scale(-1 1)", {{3, 4}, -turnOf(30), {-1, 1}}, true},
        {"scale(-1 1) rotate(30)", {{0, 0}, turnOf(30), {-1, 1}}, true},
        {"matrix(-0.8660254,-0.5,-0.5,0.8660254,0,0)", {{0, 0}, -turnOf(30), {-1, 1}}, false},
        {"rotate(30) scale(-1)", {{0, 0}, turnOf(30), {-1, -1}}, true},
        {"matrix(0,-1,-1,0,3124,-225)", {{3124, -225}, turnOf(90), {1, -1}}, true},
        // A quarter turn of a piece scaled unevenly: its scale in x becomes the scale in y of the level.
        {"matrix(0,0.5,-1,0,10,20)", {{10, 20}, turnOf(90), {1, 0.5}}, true},
    };
    for (const auto& [transform, pose, isExact] : cases) {
        const Pose read = snappedPoseOf(transform);
        EXPECT_NEAR(read.position.x, pose.position.x, 1e-9) << transform;
        EXPECT_NEAR(read.position.y, pose.position.y, 1e-9) << transform;
        EXPECT_NEAR(read.rotation, pose.rotation, 1e-8) << transform;
        // The turn is not put on a grid, so a matrix with eight digits can merely come near it,
        // while degrees that were written out must match to the last digit. The scale is compared
        // exactly in both cases, because it lies on the grid of 1 / 65536.
        if (isExact) {
            EXPECT_EQ(read.rotation, pose.rotation) << transform;
        }
        EXPECT_EQ(read.scale, pose.scale) << transform;
    }
}

/// How the game draws a placement.
Matrix drawnMatrix(const Pose& pose) {
    // Each call adds a step after those before it, so a point is turned, then scaled along the
    // level's axes, then moved. With a turn of 90 degrees, a scale of (2, 0.5) and the position
    // (100, 50), the point (40, 0) goes to (0, 40), (0, 20) and (100, 70). SVG reads translate(100
    // 50) rotate(90) scale(0.5 2) from the right and reaches the same place through (20, 0) and
    // (0, 20).
    return Matrix()
        .rotate(pose.rotation)
        .scale(pose.scale.x, pose.scale.y)
        .translate(pose.position.x, pose.position.y);
}

// The corners are enough for the checks below: the distance between two affine images of a box is
// greatest at one of them, and a rectangle that holds the images of the corners holds the whole
// image.
std::vector<Point> cornersOf(const Rectangle& box) {
    return {box.topLeft(), {box.right(), box.top()}, {box.left(), box.bottom()}, {box.right(), box.bottom()}};
}

TEST(LevelCompiler, TheGameDrawsAPlacementWhereTheLayoutShowsItAndItsBoxCoversThat) {
    const double degrees15 = turnOf(15);
    const double tinyCorner = std::hypot(40, 20);
    // Scaling one axis by s before the turn instead of after it moves a corner by (1 - s) · sin
    // 15° times its distance from the origin. The far corner (40, 20) is 44.72 px away, so 0.9674
    // gives 0.0326 · 0.2588 · 44.72 = 0.377 px and 0.9892 gives 0.125 px. Flips and quarter turns
    // can be drawn without a difference, so their stray is 0.
    const struct {
        const char *what, *picture, *transform;
        /// As SVG defines the transform: the scale applies first, then the turn.
        Matrix written;
        /// How far the game's drawing of a corner may lie from the layout's.
        double stray;
    } cases[] = {
        {"a flip", "Log", "matrix(-1,0,0,1,2755,-1857)", {-1, 0, 0, 1, 2755, -1857}, 0},
        {"a flip of a turned piece", "Log", "matrix(0,-1,-1,0,3124,-225)", {0, -1, -1, 0, 3124, -225}, 0},
        {"a turn of a flipped piece",
         "BlockPlatform",
         "matrix(-0.96592583,-0.25881905,-0.25881905,0.96592583,472.3,2.95)",
         {-0.96592583, -0.25881905, -0.25881905, 0.96592583, 472.3, 2.95},
         0},
        {"a quarter turn of a piece scaled unevenly", "TinyPlatform",
         "translate(100 50) rotate(90) scale(0.5 2)",
         Matrix().scale(0.5, 2).rotate(turnOf(90)).translate(100, 50), 0},
        // Inkscape's own turn and scale, which the game draws a little otherwise: (sx - sy) sin 15° times
        // the far corner's distance from the origin.
        {"a tiny platform narrowed and turned by 15 degrees", "TinyPlatform",
         "translate(600 -200) rotate(15) scale(0.9674072265625 1)",
         Matrix().scale(0.9674072265625, 1).rotate(degrees15).translate(600, -200),
         (1 - 0.9674072265625) * std::sin(degrees15) * tinyCorner},
        {"a tiny platform flattened and turned by 15 degrees",
         "TinyPlatform",
         "matrix(0.96592583,0.25881905,-0.25603086,0.95552019,600,-200)",
         {0.96592583, 0.25881905, -0.25603086, 0.95552019, 600, -200},
         (1 - 0.989227294921875) * std::sin(degrees15) * tinyCorner},
        {"Inkscape's select-all move of a turned piece",
         "Log",
         "rotate(90,1754.5,1379.5)",
         {0, 1, -1, 0, 3134, -375},
         0},
    };
    for (const auto& [what, picture, transform, written, stray] : cases) {
        // Read directly and not through a compile, which refuses a flipped log.
        const Pose pose = snappedPoseOf(transform);
        const Matrix drawn = drawnMatrix(pose);
        const Rectangle box = boxOf(picture, pose);
        // The pictures in this table belong to types that have a box, so both results can be
        // dereferenced. A decoration added here would have neither.
        const Rectangle typeBox =
            *Macros::getObjectCompileData(
                 *Macros::getObjectTypeID("tolva.assets.graphics." + std::string(picture)))
                 ->bounds;
        double largest = 0;
        for (const Point corner : cornersOf(typeBox)) {
            const Point at = drawn.transformPoint(corner);
            largest = std::max(largest, (at - written.transformPoint(corner)).length());
            // The 1e-9 leaves room for rounding in the corner's own calculation.
            EXPECT_TRUE(at.x >= box.left() - 1e-9 && at.x <= box.right() + 1e-9 && at.y >= box.top() - 1e-9 &&
                        at.y <= box.bottom() + 1e-9)
                << what << ": " << at.x << " " << at.y;
        }
        // The worst corner has to match the expected stray, so an error hidden in a small total
        // would show. It must also stay within half a pixel, the difference from which the
        // compiler refuses a piece that is scaled unevenly and turned.
        EXPECT_NEAR(largest, stray, 1e-5) << what;
        EXPECT_LE(largest, 0.5) << what;
    }
}

TEST(LevelCompiler, RefusesWhatThePlacementsCannotHoldOrTheEditorHides) {
    const std::string log = piece("Log", "translate(0 -300)");
    // How far a scaled piece parts from its body follows from its size. The small platform is 100
    // px long, so 1.045 leaves 4.5 px, over the 4 px allowed. The icicle's 1.2 gives exactly 4 px
    // and compiles at the end of this test, while 1.26 gives 5.2 px and is refused. A log scaled
    // by -1 lies on the other side of its origin, up to its full 150 px away.
    const struct {
        std::string pieces, error;
    } cases[] = {
        {piece("Log", "skewX(10)"), "test.svg:2: skewX slants the piece, and a placement holds only a move"},
        {piece("Log", "translate(5 0) matrix(1,0,0.5,1,0,0)"), "test.svg:2: this matrix slants the piece"},
        {"<g transform='translate(5 0)'>\n" + log + "</g>\n",
         "test.svg:2: a group with a transform, which no placement can hold: ungroup it"},
        {piece("Log", "rotate(1 2)"), "test.svg:2: wrong arguments for rotate: write rotate(degrees), or "
                                      "rotate(degrees x y)"},
        {piece("Log", "translate()"), "test.svg:2: wrong arguments for translate"},
        {piece("Log", "scale(1,)"), "test.svg:2: wrong arguments for scale"},
        {piece("Log", "translate(1 2),"),
         "test.svg:2: a transform ends with its last call, not with a comma"},
        {piece("Log", ",translate(1 2)"), "test.svg:2: a transform is a list of"},
        {piece("Log", "rotate(1e-400)"), "test.svg:2: the number 1e-400 is out of range"},
        // The game turns before it scales: a log scaled to half its length and turned by 15 degrees is drawn
        // (1 - 0.5) sin 15° · |(150, 20)| = 19.58 px from where the layout shows its far end.
        {piece("Log", "translate(0 -300) rotate(15) scale(0.5 1)"),
         "test.svg:2: the game turns a piece before it scales it, so a piece scaled unevenly may be turned "
         "only by quarter turns unless the two drawings differ by less than half a pixel, and here they "
         "differ by 19.58 px at a corner: scale it evenly"},
        // A decoration has no box of its type, so its picture's is taken: Rock_1's is (-1 -1 15 12).
        {piece("Rock_1", "rotate(30) scale(2 1)"), "test.svg:2: the game turns a piece before it scales it"},
        {piece("Log", "matrix(1 0 0 1 0)"),
         "test.svg:2: wrong arguments for matrix: write matrix(a b c d e f)"},
        {"<use xlink:href='../graphics/Log.svg#art' style='fill:red; display : none'/>\n",
         "test.svg:2: this piece is hidden (display:none), which the editor does not show but the game "
         "would"},
        {"<use href='../graphics/Log.svg#art' display='none'/>\n", "test.svg:2: this piece is hidden"},
        {"<use href='../graphics/Log.svg#art' style='DISPLAY: None'/>\n", "test.svg:2: this piece is hidden"},
        {"<g style='Visibility:Hidden'>\n" + log + "</g>\n", "test.svg:3: this piece is hidden"},
        {"<g id='spring' inkscape:label='Spring' inkscape:groupmode='layer' style='display:none'>\n<g>\n" +
             log + "</g>\n</g>\n",
         "test.svg:4: this piece is hidden by display:none on the layer \"Spring\" at line 2"},
        {"<g visibility='hidden'>\n" + log + "</g>\n",
         "test.svg:3: this piece is hidden by visibility:hidden on the group at line 2"},
        // Browsers and Inkscape draw SVG's elements under any prefix that names its namespace.
        {"<svg:use xmlns:svg='http://www.w3.org/2000/svg' href='../graphics/Log.svg#art'/>\n",
         "test.svg:2: <svg:use> is SVG's <use> written with a prefix, which the build does not read: "
         "write it without the prefix"},
        {"<g xmlns:s='http://www.w3.org/2000/svg'>\n<s:g>\n" + log + "</s:g>\n</g>\n",
         "test.svg:3: <s:g> is SVG's <g> written with a prefix"},
        {"<use xlink:href='../graphics/Log.svg#art' href='../graphics/TinyLog.svg#art'/>\n",
         "test.svg:2: href \"../graphics/TinyLog.svg#art\" and xlink:href \"../graphics/Log.svg#art\" "
         "differ"},
        {"<use href='../graphics/Log.svg#art' opacity='0.0'/>\n",
         "test.svg:2: this piece is hidden (opacity:0)"},
        {"<g style='opacity: 0%'>\n" + log + "</g>\n",
         "test.svg:3: this piece is hidden by opacity:0 on the group at line 2"},
        // A piece with a body may not leave it: mirrored, even where its body would cover the same, or scaled
        // by -1 in both, which the game does not turn.
        {piece("CheckPoint_Left", "scale(-1 1)", "checkPoint1"),
         "test.svg:2: a flip mirrors only the picture: the game gives a checkPointLeft its body unmirrored, "
         "so that it acts as the unflipped one: flip it back (Edit > Undo, or H or V again), and for a "
         "checkpoint that faces the other way, make its xlink:href \"../graphics/CheckPoint_Right.svg#art\" "
         "instead"},
        {piece("Log", "scale(-1)"),
         "test.svg:2: a scale reaches only the picture: the game gives a log its body "
         "at its own size, which would lie up to 150 px from it, where 4 px is allowed: a scale of -1 in "
         "both is a half turn: write it as rotate(180)"},
        {piece("Icicle", "scale(1.26)"), "test.svg:2: a scale reaches only the picture"},
        // A little beyond the most that a shipped piece parts, an icicle at 1.2.
        {piece("SmallPlatform", "scale(1.045)"),
         "test.svg:2: a scale reaches only the picture: the game gives a smallPlatform its body at its own "
         "size, which would lie up to 4.5 px from it"},
        {"<image xlink:href='data:image/png;base64,iVBORw0KGgo=' width='10' height='10'/>\n",
         "test.svg:2: an image (File > Import of a bitmap) is a drawn shape, not a piece, and the game does "
         "not show it: delete it"},
        // Each of Inkscape's drawing tools is named, and what undoes Object to Path.
        {"<path sodipodi:type='star' d='m 0,0 h 5'/>\n", "test.svg:2: a star or polygon (the star tool)"},
        {"<ellipse rx='5' ry='3'/>\n", "test.svg:2: an ellipse (the ellipse tool)"},
        {"<path d='m 0,0 h 5'/>\n",
         "test.svg:2: a path (the pen, pencil or calligraphy tool, or Path > Object to Path, after which "
         "Edit > Undo gives the piece back) is a drawn shape"},
        {"<text>ice</text>\n", "test.svg:2: a text (the text tool) is a drawn shape"},
        {"<text style='shape-inside:url(#rect9)'>ice</text>\n", "test.svg:2: a flowed text (the text tool"},
        {"<flowRoot><flowPara>ice</flowPara></flowRoot>\n", "test.svg:2: a flowed text"},
        {"<text><textPath xlink:href='#path4'>ice</textPath></text>\n",
         "test.svg:2: a text on a path (Text > Put on Path)"},
        // An imported picture brings the uses of its own parts.
        {"<g id='g12' transform='translate(5 0)'>\n<defs><path id='leaf' d='m 0,0 h 5'/></defs>\n<use "
         "xlink:href='#leaf'/>\n<path d='m 0,0 h 5'/>\n</g>\n",
         "test.svg:2: this group holds drawn shapes and no piece"},
        {"<g transform='translate(5 0)'>\n<g>\n<path d='m 0,0 h 5'/>\n</g>\n</g>\n",
         "test.svg:2: this group holds drawn shapes and no piece"},
        // What a group holds is told before its transform, so that ungrouping it leads to no other refusal.
        {"<g transform='translate(5 0)'>\n" + log + "<path d='m 0,0 h 5'/>\n</g>\n",
         "test.svg:4: a path (the pen"},
        {"<a>\n" + log + "</a>\n", "test.svg:2: a link (an <a>, as Create anchor (hyperlink) in the context "
                                   "menu makes) around pieces, which the game does not follow: select it "
                                   "and Object > Ungroup (Shift+Ctrl+G)"},
        // What Inkscape draws otherwise than the game: a sign on a number is still a number, and a fill or
        // stroke without alpha, a clip, a mask or a filter is refused wherever it is set.
        {"<use href='../graphics/Log.svg#art' opacity='+0'/>\n",
         "test.svg:2: this piece is hidden (opacity:0)"},
        {"<g style='stroke-opacity:+0%'>\n<g>\n" + log + "</g>\n</g>\n",
         "test.svg:4: this piece has its stroke's alpha at 0 (stroke-opacity:+0% by the group at line 2)"},
        {"<g clip-path='url(#c)'>\n" + log + "</g>\n",
         "test.svg:2: the group at line 2 is clipped (Object > Clip > Set Clip, or Set Inverse Clip), which "
         "Inkscape draws cut but the game draws whole: Object > Clip > Release Clip"},
        {"<g style='mask:url(#m)'>\n" + log + "</g>\n", "test.svg:2: the group at line 2 is masked"},
        {"<defs><style>/* pieces */ use { opacity: 0 }</style></defs>\n" + log,
         "test.svg:2: a style sheet (Object > Selectors and CSS)"},
        {"<style>@import url(more.css);</style>\n" + log, "test.svg:2: a style sheet"},
        {"<use xlink:href='#lost'/>\n", "test.svg:2: this piece is a clone (Edit > Clone > Create Clone, "
                                        "Alt+D) of an element that the drawing "
                                        "does not have, \"lost\""},
    };
    // The helper adds the player after the pieces, so no case is refused for want of her.
    for (const auto& [pieces, error] : cases)
        EXPECT_THAT(errorOf([&] { compile(pieces); }), HasSubstr(error)) << pieces;

    // What the editor shows compiles: a piece shown again inside a hidden group, and an empty hidden layer.
    // The editor's own elements and the metadata of other namespaces draw nothing.
    EXPECT_EQ(
        compile("<g style='visibility:hidden'>\n<use xlink:href='../graphics/Log.svg#art' "
                "style='visibility:visible'/>\n</g>\n<g style='display:none'/>\n"
                "<sodipodi:namedview xmlns:sodipodi='http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd'/>\n"
                "<inkscape:grid/>\n<metadata><rdf:RDF><cc:Work/></rdf:RDF></metadata>\n")
            .size(),
        2u);
    EXPECT_THAT(errorOf([&] {
                    compileLayout("<svg style='display:none'>\n" + PLAYER + "</svg>\n", "{\"objects\": []}");
                }),
                HasSubstr("test.svg:1: the whole drawing is hidden"));
    EXPECT_THAT(
        errorOf([&] {
            compileLayout("<svg style='filter:url(#f)'>\n" + PLAYER + "</svg>\n", "{\"objects\": []}");
        }),
        HasSubstr(
            "test.svg:1: the whole drawing has a filter (from the Filters menu, such as a blur or a "
            "transparency), which the game does not draw: it draws every piece plain, and a filter "
            "can even hide one: Edit > Undo, or delete its filter (in its style) in Edit > XML Editor"));
    // What undoes a clip, a mask, a filter or an alpha, a style sheet that sets nothing, and an opacity with
    // two signs, which is no number, draw as the game.
    EXPECT_EQ(compile("<g style='fill-opacity:0'>\n<use xlink:href='../graphics/Log.svg#art' "
                      "style='fill-opacity:1' clip-path='none' mask='none' filter='none' opacity='+-0'/>\n"
                      "</g>\n"
                      "<style>\n/* none */ #log {\n} #player { ; }\n</style>\n")
                  .size(),
              2u);
    EXPECT_THAT(
        errorOf([&] { compileLayout("<svg opacity='0'>\n" + PLAYER + "</svg>\n", "{\"objects\": []}"); }),
        HasSubstr("test.svg:1: the whole drawing is hidden (opacity:0)"));
    EXPECT_THAT(
        errorOf([&] {
            compileLayout("<svg transform='translate(21,-989.5)'>\n" + PLAYER + "</svg>\n",
                          "{\"objects\": []}");
        }),
        HasSubstr("test.svg:1: the drawing has a transform, which would move every piece in it away from "
                  "the level's fixed heights"));
    // Half seen is seen; an icicle at 1.2 of its size parts from its body by 4 px, the most that is allowed.
    EXPECT_EQ(compile("<g opacity='0.5'>\n" + log + "</g>\n" + piece("Icicle", "scale(1.2)")).size(), 3u);
}

TEST(LevelCompiler, InkscapesOwnNamesGiveNoIdUnlessTheRecordNamesThem) {
    // The peg platform begins at y 20, the log's lower edge, so the two are adjacent, form a group
    // and need names. The snail's "use9a" is not of the form that Inkscape makes, so it is kept as
    // an id.
    const std::string layout = piece("PegPlatform", "translate(65 20)", "use215") +
                               piece("Log", "", "use216-3") +
                               piece("SnailIdle", "translate(0 -100)", "use9a");
    EXPECT_THAT(idsOf(compile(layout)), ElementsAre("pegPlatform_0", "log_1", "use9a", "player"));
    // Once the record names "use216-3" it is an id like others, while the peg platform still gets
    // a made one.
    EXPECT_THAT(
        idsOf(compile(layout, record({R"({"id": "use216-3", "state": {"behaviors": {"physics": {}}}})"}))),
        ElementsAre("pegPlatform_0", "use216-3", "use9a", "player"));
    // A mention in groupObjects is enough to keep "use215". The first made number then goes to the
    // log, which is therefore log_0 here and not log_1.
    EXPECT_THAT(
        idsOf(compile(layout, record({R"({"id": "use9a", "metaData": {"groupObjects": ["use215"]}})"}))),
        ElementsAre("use215", "log_0", "use9a", "player"));

    // The form is "use", then digits, then further parts of a hyphen and digits. The names in the
    // second loop each break it: by having no digits, a letter after them, a hyphen without digits
    // on both sides, or another beginning.
    for (const char* name : {"use215", "use215-3", "use1-2-3"})
        EXPECT_TRUE(Macros::isInkscapeName(name)) << name;
    for (const char* name : {"use", "user1", "use-3", "use215-", "use2a", "snail01", "g6872"})
        EXPECT_FALSE(Macros::isInkscapeName(name)) << name;

    // Inkscape's Objects panel shows a label, which is no id.
    EXPECT_THAT(
        errorOf([&] {
            compile("<use xlink:href='../graphics/Log.svg#art' inkscape:label='log'/>\n",
                    record({R"({"id": "log"})"}));
        }),
        HasSubstr("test.json:2: \"log\": no piece of the layout has this id, but the piece at test.svg:2 "
                  "is labelled so, which is only its name in Inkscape's Objects panel: give it this id "
                  "(Object > Object Properties"));
}

/// The record of `level.svg` and the files that Inkscape wrote of it.
const std::string LEVEL_RECORD =
    R"({"objects": [{"id": "checkPoint1", "state": {"behaviors": {"checkPoint": {"section": "SPRING"}}}}]})";

/// One of the files that Inkscape 1.2.2 wrote, compiled as if it were a level's layout.
ValueArray compileInkscapeFile(const std::string& name) {
    return compileLayout(readFile(TOLVA_SOURCE_DIR "/tests/tools/inkscape/" + name), R"({"objects": []})");
}

TEST(InkscapeFiles, AnUnchangedSaveCompilesToTheSameBytes) {
    const auto source = compileInkscapeFile("pieces.svg");
    // Comparing the written lists covers ids, states, bounds and groups at once. The ids below
    // then show what the source holds: five made names numbered from 0, the snail's and the
    // player's own, and null for pieces outside the kept groups.
    EXPECT_EQ(placementListText(compileInkscapeFile("pieces-saved.svg")), placementListText(source));
    EXPECT_THAT(idsOf(source),
                ElementsAre("null", "player", "pegPlatform_0", "log_1", "blockPlatform_2", "log_3",
                            "smallPlatform_4", "snail01", "null", "null", "null", "null"));
}

/// The text of one of the files that Inkscape 1.2.2 wrote, with some of its transforms given back.
std::string inkscapeFileWith(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& replaced = {}) {
    std::string text = readFile(TOLVA_SOURCE_DIR "/tests/tools/inkscape/" + name);
    // Each pair replaces the first match in the text as the earlier pairs left it, so the same
    // pair listed twice changes two places. A text that is not found fails the test and leaves the
    // rest to run; without the check, replace would throw at npos.
    for (const auto& [from, to] : replaced) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

TEST(InkscapeFiles, EditsCompileToTheTransformThatInkscapeWroteAndKeepTheirGroups) {
    // The flipped log and the doubled block would part from their bodies, and are refused.
    const std::string flippedLog = "matrix(-1,0,0,1,350,-100)";
    const std::string doubledBlock = "matrix(2,0,0,2,390,-310.16289)";
    EXPECT_THAT(errorOf([&] { compileInkscapeFile("pieces-edited.svg"); }),
                HasSubstr("test.svg:40: a flip mirrors only the picture"));
    EXPECT_THAT(errorOf([&] {
                    compileLayout(
                        inkscapeFileWith("pieces-edited.svg", {{flippedLog, "translate(200 -100)"}}),
                        R"({"objects": []})");
                }),
                HasSubstr("test.svg:69: a scale reaches only the picture"));
    // The refusals come from the pieces' bodies and not from a misread transform: read directly,
    // the two matrices give the mirror and the doubling.
    EXPECT_EQ(readTransform(flippedLog).scale, (Point{-1, 1}));
    EXPECT_EQ(readTransform(doubledBlock).scale, (Point{2, 2}));

    const auto source = compileInkscapeFile("pieces.svg");
    const auto edited =
        compileLayout(inkscapeFileWith("pieces-edited.svg", {{flippedLog, "translate(200 -100)"},
                                                             {doubledBlock, "translate(400 -300)"}}),
                      R"({"objects": []})");
    // Both lists are indexed with the same numbers below, so a difference in size has to end the
    // test here.
    ASSERT_EQ(edited.size(), source.size());
    // The boxes can be worked out by hand. The turned platform is 100 by 20: its width becomes
    // 96.593 + 5.176 = 101.769, its height 25.8819 + 19.3185 = 45.2004, and its left edge 105.7 -
    // 5.176 = 100.524. The scaled one, 40 by 20, is turned first to a width of 43.813, which the
    // scale of 0.9674 then brings to 42.385; its height of 29.671 keeps the scale of 1.
    const struct {
        const char* edit;
        std::size_t piece;
        Pose pose;
        Rectangle bounds;
    } cases[] = {
        {"the standing log moved", 5, {{480, -150}, turnOf(90)}, {460, -150, 20.00000000000001, 150}},
        {"the scaled platform turned",
         8,
         {{603.8, -204.6}, turnOf(14.9999998), {0.9674072265625, 1}},
         {598.792, -204.6, 42.385, 29.671}},
        {"a platform turned", 9, {{105.7, -312.4}, turnOf(15)}, {100.524, -312.4, 101.769, 45.200}},
    };
    for (const auto& [edit, index, pose, bounds] : cases) {
        const Pose read = poseOf(edited[index]);
        EXPECT_NEAR(read.position.x, pose.position.x, 1e-9) << edit;
        EXPECT_NEAR(read.position.y, pose.position.y, 1e-9) << edit;
        EXPECT_NEAR(read.rotation, pose.rotation, 1e-8) << edit;
        EXPECT_EQ(read.scale, pose.scale) << edit;
        const auto box = edited[index]["metaData"].get<Rectangle>("bounds");
        // The expected boxes are rounded to three digits, hence a wider tolerance than for the
        // pose.
        for (const auto& [got, wanted] : {std::pair{box.x, bounds.x},
                                          {box.y, bounds.y},
                                          {box.width, bounds.width},
                                          {box.height, bounds.height}})
            EXPECT_NEAR(got, wanted, 1e-3) << edit;
    }
    // Pieces outside the kept groups are compared too, so an edit that newly joined one to its
    // neighbours would fail here.
    for (std::size_t index = 0; index < source.size(); ++index)
        EXPECT_EQ(edited[index]["metaData"]["groupObjects"], source[index]["metaData"]["groupObjects"])
            << index;
}

TEST(InkscapeFiles, FlipsAreReadAsInkscapeShowsThemAndRefusedForPiecesWithABody) {
    // The standing log flipped upside down, and the block under it flipped and turned by 15 degrees.
    const struct {
        const char* transform;
        Matrix written;
    } cases[] = {
        {"matrix(0,-1,-1,0,470,0)", {0, -1, -1, 0, 470, 0}},
        {"matrix(-0.96592583,-0.25881905,-0.25881905,0.96592583,472.28961,2.9344825)",
         {-0.96592583, -0.25881905, -0.25881905, 0.96592583, 472.28961, 2.9344825}},
    };
    for (const auto& [transform, written] : cases) {
        // The transform is used without the grids, so the tolerance has to cover no more than its
        // written digits. The first matrix takes the corner (150, 20) to (450, -150). Its pose
        // turns by 90 degrees and scales by (1, -1), which gives (-20, 150), (-20, -150) and,
        // moved by (470, 0), the same point. The log's box also serves for the block, as equal
        // mappings agree on whatever box they are given.
        const Matrix drawn = drawnMatrix(readTransform(transform));
        for (const Point corner : cornersOf(*Macros::getObjectCompileData("log")->bounds))
            EXPECT_LT((drawn.transformPoint(corner) - written.transformPoint(corner)).length(), 1e-4)
                << transform;
    }
    EXPECT_THAT(
        errorOf([&] { compileInkscapeFile("pieces-flipped.svg"); }),
        HasSubstr("test.svg:44: a flip mirrors only the picture: the game gives a blockPlatform its body "
                  "unmirrored, which would lie up to "));
    // A decoration has no body, and its flip compiles.
    const auto rock = compileLayout(inkscapeFileWith("level-rock-flipped.svg"), LEVEL_RECORD).back();
    // The rock is the last placement of the file. The value is a size of 1.5 together with a
    // mirror in x, so the compile keeps both.
    EXPECT_EQ(poseOf(rock).scale.x, -1.5);
}

TEST(InkscapeFiles, AHiddenPieceIsRefusedAtItsLine) {
    EXPECT_THAT(errorOf([&] { compileInkscapeFile("pieces-hidden.svg"); }),
                HasSubstr("test.svg:73: this piece is hidden (display:none)"));
}

/// One of the files that Inkscape wrote of `level.svg`, and what the build says of it.
struct Refusal {
    const char* file;
    std::string error;
};

void expectRefusedAtTheirLines(const std::vector<Refusal>& refusals) {
    // The record names checkPoint1, which level.svg holds, so it fits these layouts without giving
    // a refusal of its own. A failure does not end the loop, and the file's name tells the cases
    // apart.
    for (const auto& [file, error] : refusals) {
        EXPECT_THAT(errorOf([&] { compileLayout(inkscapeFileWith(file), LEVEL_RECORD); }), HasSubstr(error))
            << file;
    }
}

TEST(InkscapeFiles, WhatTheGameWouldNotPlayAsDrawnIsRefusedAtItsLineWithTheWayOn) {
    // Each file is level.svg, two layers of pieces, after one edit in Inkscape and a save.
    expectRefusedAtTheirLines({
        {"level-duplicated.svg",
         "test.svg:49: a checkpoint saves the game under its id, and this one has none (\"use464\" is a "
         "drawing program's own name, which gives none): give it an id of its own (in Inkscape, Object > "
         "Object Properties, field \"ID\", then \"Set\"), which is all that it needs; a section under that "
         "id in test.json, as {\"id\": \"ID\", \"state\": {\"behaviors\": {\"checkPoint\": {\"section\": "
         "\"SPRING\"}}}}, also has it tell the music which season she is in"},
        {"level-flipped.svg", "test.svg:45: a flip mirrors only the picture: the game gives a log its body "
                              "unmirrored, which would lie "
                              "up to 150 px beside it: flip it back"},
        {"level-scaled.svg",
         "test.svg:54: a scale reaches only the picture: the game gives a smallPlatform its body at its own "
         "size, which would lie up to 100 px from it, where 4 px is allowed: scale it back (Edit > Undo)"},
        {"level-transparent.svg",
         "test.svg:45: this piece is hidden (opacity:0), which the editor does not show "
         "but the game would: give it its opacity again"},
        {"level-transparent-layer.svg",
         "test.svg:55: this piece is hidden by opacity:0 on the layer \"Above\" at line 50"},
        {"level-cloned.svg",
         "test.svg:49: this piece is a clone (Edit > Clone > Create Clone, Alt+D) of the <use> at line 45, "
         "\"log\", which the game does not follow: delete it, and add a piece as a copy of one that shows "
         "the picture wanted (select it, Edit > Duplicate or Ctrl+D, then move the copy)"},
        {"level-unlinked.svg",
         "test.svg:49: this group holds drawn shapes and no piece, as a picture brought in by File > Import, "
         "shapes grouped by hand, a clone unlinked (Edit > Clone > Unlink Clone) or a piece turned into "
         "paths by Path > Object to Path (after which Edit > Undo gives the piece back) do; the game does "
         "not show it: delete it, and add a piece"},
        {"level-resized.svg",
         "test.svg:27: a layer with a transform, which would move every piece in it away from the level's "
         "fixed heights (where she wins, the winds, the level's bounds): undo it (Edit > Undo)"},
    });

    // The source compiles with its icicle at 1.2 and its tiny platform at 0.967, and so does an unchanged
    // save.
    const std::string source = placementListText(compileLayout(inkscapeFileWith("level.svg"), LEVEL_RECORD));
    // The save must give the same list to the last character, whatever it changed in the markup
    // around the pieces.
    EXPECT_EQ(placementListText(compileLayout(inkscapeFileWith("level-saved.svg"), LEVEL_RECORD)), source);
    // The way on works: without the layers' transforms the level is where it was, and a duplicated checkpoint
    // with an id and a section saves under it.
    const std::string shift = "\n     transform=\"translate(-49,-190.74)\"";
    // The pair is listed twice because two layers carry this transform and a pair replaces a
    // single match.
    EXPECT_EQ(placementListText(compileLayout(
                  inkscapeFileWith("level-resized.svg", {{shift, ""}, {shift, ""}}), LEVEL_RECORD)),
              source);
    // The name "use464" is of Inkscape's form and counts as no id, so the file is given a written
    // one here, and the record a second placement that refers to it.
    const auto duplicated = compileLayout(
        inkscapeFileWith("level-duplicated.svg", {{"id=\"use464\"", "id=\"checkPoint2\""}}),
        R"({"objects": [{"id": "checkPoint1", "state": {"behaviors": {"checkPoint": {"section": "SPRING"}}}},
                          {"id": "checkPoint2", "state": {"behaviors": {"checkPoint": {"section": "SPRING"}}}}]})");
    const auto copy =
        std::ranges::find(duplicated, Value("checkPoint2"), [](const Value& p) { return p["id"]; });
    // The search compares ids but gives the iterator of the whole placement, which the next line
    // dereferences. A missing copy therefore has to end the test here.
    ASSERT_NE(copy, duplicated.end());
    EXPECT_EQ((*copy)["state"]["behaviors"]["checkPoint"]["section"], Value("SPRING"));
    // The id is all that a checkpoint needs: without a section in the record, it announces none.
    const auto unrecorded = compileLayout(
        inkscapeFileWith("level-duplicated.svg", {{"id=\"use464\"", "id=\"checkPoint2\""}}), LEVEL_RECORD);
    EXPECT_EQ(std::ranges::count(unrecorded, Value("checkPoint2"), [](const Value& p) { return p["id"]; }),
              1);
}

// Each file is level.svg after one edit in Inkscape 1.2.2 and a save as Inkscape SVG, or after the way back
// that the refusal of the edit gives.
TEST(InkscapeFiles, WhatInkscapeDrawsOtherwiseIsRefusedAtItsLineAndTheWayBackGivesTheLevelAgain) {
    // A clip, mask or filter is reported at the element that carries it: at the piece itself, or
    // at a group or layer, which is then named by its id or label. The way back differs with it. A
    // clipped piece is released from the Object menu, whereas for a clipped layer the message
    // gives Undo or the XML Editor.
    expectRefusedAtTheirLines({
        {"level-clipped.svg",
         "test.svg:41: this piece is clipped (Object > Clip > Set Clip, or Set Inverse Clip), which Inkscape "
         "draws cut but the game draws whole: Object > Clip > Release Clip, then delete the shape that comes "
         "back from the clip"},
        {"level-clip-group.svg", "test.svg:39: the group \"g468\" at line 39 is clipped"},
        {"level-masked.svg",
         "test.svg:41: this piece is masked (Object > Mask > Set Mask, or Set Inverse Mask), which Inkscape "
         "draws faded or cut but the game draws whole: Object > Mask > Release Mask"},
        // A released mask gives back its shape, which is refused as what it is.
        {"level-mask-released.svg", "test.svg:35: a rectangle (the rectangle tool) is a drawn shape"},
        {"level-clipped-layer.svg",
         "test.svg:62: the layer \"Above\" at line 62 is clipped (Object > Clip > Set Clip, or Set Inverse "
         "Clip), which Inkscape draws "
         "cut but the game draws whole: Edit > Undo, or delete its clip-path in Edit > XML Editor"},
        {"level-fill-alpha.svg",
         "test.svg:29: this piece has its fill's alpha at 0 (fill-opacity:0), so that Inkscape draws little "
         "of it but the game draws it whole"},
        {"level-style-sheet.svg",
         "test.svg:24: a style sheet (Object > Selectors and CSS), which can restyle or hide pieces where "
         "the game draws them as they are: delete it in Edit > XML Editor (Ctrl+Shift+X): select the <style> "
         "node, then \"Delete node\"; or Edit > Undo"},
        {"level-opacity-plus.svg", "test.svg:29: this piece is hidden (opacity:0)"},
        {"level-blurred.svg",
         "test.svg:44: this piece has a filter (from the Filters menu, such as a blur or a transparency), "
         "which the game does not draw: it draws every piece plain, and a filter can even hide one: Filters "
         "> Remove Filters, or Edit > Undo"},
        {"level-transparency.svg", "test.svg:51: this piece has a filter"},
        {"level-blurred-layer.svg",
         "test.svg:65: the layer \"Above\" at line 65 has a filter (from the Filters menu, such as a blur or "
         "a transparency), which the game does not draw: it draws every piece plain, and a filter can even "
         "hide one: Edit > Undo, or delete its filter (in its style) in Edit > XML Editor"},
        {"level-linked.svg",
         "test.svg:30: a link (an <a>, as Create anchor (hyperlink) in the context menu makes) around "
         "pieces, which the game does not follow: select it "
         "and Object > Ungroup (Shift+Ctrl+G), which leaves what it holds where it stands"},
        {"level-symbol.svg",
         "test.svg:64: this piece shows a symbol, the <symbol> at line 15, \"symbol629\", as the Symbols "
         "dialog (Object > Symbols) makes one with \"Add Symbol from the current document\", or the context "
         "menu with \"Group to symbol\", which the game does not follow: Edit > Undo; or Edit > "
         "Clone > Unlink Clone (Shift+Alt+D), which gives back the piece in a group, then File > Clean Up "
         "Document"},
        {"level-to-path.svg",
         "test.svg:30: this group holds drawn shapes and no piece, as a picture brought in by File > Import, "
         "shapes grouped by hand, a clone unlinked (Edit > Clone > Unlink Clone) or a piece turned into "
         "paths by Path > Object to Path (after which Edit > Undo gives the piece back) do"},
        {"level-pasted.svg",
         "test.svg:90: \"checkPoint1-3\" is the id that Inkscape gives a pasted copy of \"checkPoint1\" "
         "(line 86), and a paste (Ctrl+V, Edit > Paste In Place, or from another drawing) puts a piece at "
         "the page's top-left corner, not where it is shown: delete it, and copy a piece with Edit > "
         "Duplicate (Ctrl+D), then move the copy"},
        // Pasted from another drawing, as Inkscape does on a page of the main level's size.
        {"level-pasted-apart.svg",
         "test.svg:94: this piece stands 26737 px from the climb, farther than a section of it (700 px), as "
         "a piece pasted from another drawing does, which Inkscape puts at the page's top-left corner"},
        {"level.svgz",
         "test.svg:1: a compressed save (Compressed Inkscape SVG, .svgz), which the build does "
         "not read: save it as Inkscape SVG instead (File > Save As, \"Inkscape SVG (*.svg)\")"},
    });

    // The list of the unedited level, with which the files and texts after each way back are
    // compared. Equality means that nothing of the edit is left in the placements.
    const std::string source = placementListText(compileLayout(inkscapeFileWith("level.svg"), LEVEL_RECORD));
    // Object > Clip > Release Clip and the deletion of the rectangle; Filters > Remove Filters; Object >
    // Ungroup of the link; Unlink Clone of the symbol, Clean Up Document and the id set again; and a selector
    // that Selectors and CSS added without properties.
    for (const std::string file :
         {"level-clip-released.svg", "level-filter-removed.svg", "level-link-ungrouped.svg",
          "level-symbol-cleaned.svg", "level-selector.svg"})
        EXPECT_EQ(placementListText(compileLayout(inkscapeFileWith(file), LEVEL_RECORD)), source) << file;
    // What the XML Editor deletes: a style sheet, a layer's clip and filter, and a piece's fill alpha.
    const struct {
        // The texts to delete keep their line breaks and indentation, as they must match the file
        // exactly. One that is not found fails inside inkscapeFileWith, so a case cannot pass
        // unnoticed with nothing deleted.
        const char *file, *deleted;
    } deletions[] = {
        {"level-style-sheet.svg", "<style\n       id=\"style2\">#ground{display:none}</style>"},
        {"level-clipped-layer.svg", "\n     clip-path=\"url(#clipPath465)\""},
        {"level-blurred-layer.svg", "\n     style=\"filter:url(#filter466)\""},
        {"level-fill-alpha.svg", "\n       style=\"fill-opacity:0\""},
    };
    for (const auto& [file, deleted] : deletions) {
        EXPECT_EQ(placementListText(compileLayout(inkscapeFileWith(file, {{deleted, ""}}), LEVEL_RECORD)),
                  source)
            << file;
    }
}

TEST(LevelCompiler, RefusesPiecesApartFromTheClimbWhereverTheyAre) {
    // The ledge is 100 by 20 px with its top at -440, so its right edge is at x 100 and its bottom
    // at -420. It lies close under the player and belongs to the climb with her.
    const std::string ledge = piece("SmallPlatform", "translate(0 -440)");
    // Pieces that reach each other are apart together, but the ending and what stands by it are part of the
    // climb.
    const std::string apart =
        piece("SmallPlatform", "translate(2000 0)") + piece("Log", "translate(2000 -20)");
    EXPECT_EQ(
        errorOf([&] { compile(ledge + apart); }), TOLVA_SOURCE_DIR
        "/assets/levels/test.svg:3: this piece stands 1900 px from the climb, farther than a "
        "section of it (700 px), as a piece pasted from another drawing does, which Inkscape puts at the "
        "page's top-left corner and shows only once the file is opened again: delete it, and copy a piece "
        "with Edit > Duplicate (Ctrl+D), then move the copy; or move this one to where it belongs");
    // The ledge's bottom edge is at -420: a section below it is near, a twentieth of a pixel more is not.
    EXPECT_EQ(compile(ledge + piece("SmallPlatform", "translate(0 280)")).size(), 3u);
    // The gap of 700.05 px is over the limit, though the message rounds it to 700.
    EXPECT_THAT(errorOf([&] { compile(ledge + piece("SmallPlatform", "translate(0 280.05)")); }),
                HasSubstr("test.svg:3: this piece stands 700 px from the climb"));
    // The ending stands at x 2000, far from the player, and still counts as climb, which brings
    // the two pieces beside it within reach. With her the three pieces make 4 placements.
    EXPECT_EQ(compile(piece("EndAnimation", "translate(2000 0)") + apart).size(), 4u);
}

TEST(InkscapeFiles, AnIdThatNoPieceHasIsToldTheNearestIdOfTheLayout) {
    // Within this test the name hides the helper for longer records. The text has a single line,
    // so the messages about it say test.json:1.
    const auto record = [](const std::string& id) {
        return R"({"objects": [{"id": ")" + id +
               R"(", "state": {"behaviors": {"checkPoint": {"section": "SPRING"}}}}]})";
    };
    // Inkscape writes one underscore for each byte that it does not keep. In UTF-8 an é takes two
    // bytes, so in "drapeau_été_3" the first underscore and the é make three, and the second é and
    // its underscore three more: "drapeau___t___3". The compiler applies the same change to the
    // record's id to find the piece. The misspelt id has no such match and gets the nearest id
    // instead.
    const struct {
        const char* file;
        std::string id, error;
    } cases[] = {
        // Typed in Object Properties as "check point 3" and "drapeau_été_3", which Inkscape saved so.
        {"level-id-typed.svg", "check point 3",
         "test.json:1: \"check point 3\": no piece of the layout has this id, but the piece at test.svg:38 "
         "has \"check_point_3\", which is what Inkscape saves of it: an id keeps only letters a to z, "
         "digits, \".\", \"-\", \"_\" and \":\""},
        {"level-id-accented.svg", "drapeau_\u00e9t\u00e9_3", "has \"drapeau___t___3\""},
        {"level-saved.svg", "checkPiont1",
         "\"checkPiont1\": no piece of the layout has this id; the nearest id of the layout is "
         "\"checkPoint1\", of the piece at test.svg:37"},
    };
    for (const auto& [file, id, error] : cases)
        EXPECT_THAT(errorOf([&] { compileLayout(inkscapeFileWith(file), record(id)); }), HasSubstr(error))
            << file;
    // Compared in full, since the point is what the message lacks: no id of the layout is near
    // "finish", so none is suggested.
    EXPECT_EQ(errorOf([&] { compileLayout(inkscapeFileWith("level-saved.svg"), record("finish")); }),
              "test.json:1: \"finish\": no piece of the layout has this id");
}

// The entries have no state, so they contribute nothing but names: two that end with a digit and
// one that does not.
const std::string NAMED = R"({"objects": [{"id": "checkPoint1"}, {"id": "start1"}, {"id": "ledge_west"}]})";

std::map<std::string, Point> positionsByID(const ValueArray& placements) {
    // A map by id forgets the order of the file, so two files that differ in that alone compare as
    // equal. Placements with a null id have no name to be found by and are left out.
    std::map<std::string, Point> positions;
    for (const Value& placement : placements) {
        if (placement["id"].isText())
            positions[placement["id"].text()] = placement["state"].get<Point>("position");
    }
    return positions;
}

// The ids that the compiler makes count pieces in the order of the file, and Page Up or Down, Home or End
// change that order; so a piece that the routes name carries its id in the layout, which no reorder changes.
TEST(InkscapeFiles, ALoweredPieceKeepsItsIdAndSoDoTheOthers) {
    const auto source = compileLayout(readFile(TOLVA_SOURCE_DIR "/tests/tools/inkscape/ids.svg"), NAMED);
    // The peg of the first log lowered to the bottom (End), and the file saved as Inkscape SVG.
    const auto lowered =
        compileLayout(readFile(TOLVA_SOURCE_DIR "/tests/tools/inkscape/ids-lowered.svg"), NAMED);
    // The lowered peg platform is now the first piece and takes the number 0. The equal maps show
    // that it had this name at this position before, and that no id passed to another piece. The
    // count of 8 shows that the maps are not empty.
    EXPECT_EQ(idsOf(lowered).front(), "pegPlatform_0");
    EXPECT_EQ(positionsByID(lowered), positionsByID(source));
    EXPECT_EQ(positionsByID(source).size(), 8U);
}

TEST(InkscapeFiles, AnOptimizedSaveIsRefusedWithTheSavesThatKeepALevel) {
    // Saved as Optimized SVG with the dialog's defaults: ids that end with a digit are gone.
    EXPECT_THAT(
        errorOf([&] {
            // The message names the first id that the record asks for. Its guess at an optimized
            // save rests on two signs together: the layout has none of the record's ids, and none
            // of Inkscape's own data.
            compileLayout(readFile(TOLVA_SOURCE_DIR "/tests/tools/inkscape/ids-optimized.svg"), NAMED);
        }),
        HasSubstr("test.json:1: \"checkPoint1\": no piece of the layout has this id, nor has another id that "
                  "the record names, and the layout holds none of Inkscape's own data, as after a save as "
                  "Optimized SVG, which strips ids and rounds where pieces stand: save it as Inkscape SVG or "
                  "Plain SVG instead"));
    // A save of Inkscape's own from which named pieces were deleted.
    EXPECT_EQ(errorOf([&] {
                  // Here the layout has none of the named ids either, but it still holds
                  // Inkscape's data, so the hint must be absent. The comparison in full proves
                  // that.
                  compileLayout(readFile(TOLVA_SOURCE_DIR "/tests/tools/inkscape/ids-lowered.svg"),
                                R"({"objects": [{"id": "gone1"}, {"id": "gone2"}]})");
              }),
              "test.json:1: \"gone1\": no piece of the layout has this id");
}

TEST(SvgSources, AreWrittenSoThatInkscapeAndBrowsersDrawThemWhole) {
    // Counts the elements with a link, under its own name for each level and as one sum for the
    // graphics.
    std::map<std::string, std::size_t> links;
    for (const std::string folder : {"levels", "graphics"}) {
        for (const auto& file : std::filesystem::directory_iterator(TOLVA_SOURCE_DIR "/assets/" + folder)) {
            if (file.path().extension() != ".svg")
                continue;
            const std::string name = file.path().filename().string();
            pugi::xml_document xml;
            ASSERT_TRUE(xml.load_file(file.path().c_str())) << name;
            const pugi::xml_node root = xml.child("svg");
            std::size_t inFile = 0;
            // A list of elements still to visit takes the place of recursion. It is used from the
            // back, so the walk does not follow the order of the file, which matters neither to
            // the checks nor to the count.
            std::vector<pugi::xml_node> elements{root};
            while (!elements.empty()) {
                const pugi::xml_node element = elements.back();
                elements.pop_back();
                // Inkscape 1.2 leaves out whatever a plain href names: a piece, a part, a gradient's stops.
                EXPECT_FALSE(element.attribute("href"))
                    << name << ": <" << element.name() << "> at byte " << element.offset_debug();
                // An element with both attributes counts once, as the condition adds 0 or 1.
                inFile += element.attribute("href") || element.attribute("xlink:href");
                for (const pugi::xml_node child : element.children()) {
                    if (child.type() == pugi::node_element)
                        elements.push_back(child);
                }
            }
            // pugixml does not resolve namespaces, so it finds xlink:href by its literal name even
            // where the prefix is not declared. The declaration therefore needs a check of its
            // own, in files that have links.
            if (inFile > 0) {
                EXPECT_STREQ(root.attribute("xmlns:xlink").value(), "http://www.w3.org/1999/xlink") << name;
            }
            links[folder == "levels" ? file.path().stem().string() : folder] += inFile;
        }
    }
    // Lower limits leave room for edits of the drawings. They show that the walk reached the
    // links, since the checks above would also pass if it found nothing.
    EXPECT_GT(links["main"], 900u);
    EXPECT_GT(links["secret"], 40u);
    EXPECT_GT(links["graphics"], 700u);
}

// In Inkscape a click selects a piece within a layer, but the whole of a plain group.
TEST(SvgSources, TheSeasonsOfTheMainLevelAreLayers) {
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(TOLVA_SOURCE_DIR "/assets/levels/main.svg"));
    const pugi::xml_node root = xml.child("svg");
    EXPECT_STREQ(root.attribute("xmlns:inkscape").value(), "http://www.inkscape.org/namespaces/inkscape");
    std::vector<std::string> layers;
    // The groups directly under the root are looked at, in the order of the file; groups within
    // them are not. A missing attribute reads as empty text in pugixml, so a plain group fails the
    // comparison and the loop goes on.
    for (const pugi::xml_node group : root.children("g")) {
        EXPECT_STREQ(group.attribute("inkscape:groupmode").value(), "layer") << group.attribute("id").value();
        layers.push_back(group.attribute("inkscape:label").value());
    }
    EXPECT_THAT(layers, ElementsAre("Spring", "Summer", "Fall", "Winter", "Space"));
}

// Inkscape's Resize page to drawing moves what stands outside a layer with no word, and gives a layer a
// transform, which the build refuses; so the secret room's pieces are a layer too.
TEST(SvgSources, TheSecretRoomIsALayer) {
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(TOLVA_SOURCE_DIR "/assets/levels/secret.svg"));
    const pugi::xml_node root = xml.child("svg");
    EXPECT_STREQ(root.attribute("xmlns:inkscape").value(), "http://www.inkscape.org/namespaces/inkscape");
    // No piece may stand directly under the root, beside the layer.
    EXPECT_FALSE(root.child("use"));
    const pugi::xml_node room = root.child("g");
    EXPECT_STREQ(room.attribute("inkscape:groupmode").value(), "layer");
    // The pieces directly in the first group are counted, so the number has to follow when a piece
    // is added to the room, taken out or put into a group of its own.
    EXPECT_EQ(std::ranges::distance(room.children("use")), 50);
}

} // namespace
} // namespace levels
