#include "compiler/LevelCompiler.h"

#include "compiler/Macros.h"
#include "platform/storage/Json.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

namespace levels {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string piece(const std::string& picture, const std::string& transform, const std::string& id = "") {
    return "<use href='../graphics/" + picture + ".svg#art' id='" + id + "' transform='" + transform +
           "'/>\n";
}

/// The first piece stands on line 2.
ValueArray compile(const std::string& pieces, const std::string& record = "{}") {
    return compileLevel({TOLVA_SOURCE_DIR "/assets/levels/test.svg", "<svg>\n" + pieces + "</svg>"},
                        {"test.json", record});
}

std::vector<std::string> idsOf(const ValueArray& placements) {
    std::vector<std::string> ids;
    for (const Value& placement : placements)
        ids.push_back(placement["id"].toString());
    return ids;
}

TEST(LevelCompiler, BoxesFollowTheTransformToTheLastDigit) {
    const struct {
        const char *picture, *transform;
        Rectangle bounds;
    } cases[] = {
        {"Log", "translate(3124 -375) rotate(90)", {3104, -375, 20.00000000000001, 150}},
        {"Log", "matrix(0,1,-1,0,3124.001,-375)", {3104, -375, 20.00000000000001, 150}},
        {"BouncyWall", "translate(1950 50) scale(-1)", {1950, 50, -400, -50}},
        {"TinyPlatform", "translate(4379 -5310) scale(0.967407 1)", {4379, -5310, 38.6962890625, 20}},
        {"Rock_1", "translate(5 -8.5)", {5, -8.5, 0, 0}},
    };
    for (const auto& [picture, transform, bounds] : cases)
        EXPECT_EQ(compile(piece(picture, transform))[0]["metaData"].get<Rectangle>("bounds"), bounds)
            << transform;
}

TEST(LevelCompiler, BoxesAreAdjacentWithinFivePixelsButNeverDiagonally) {
    const Rectangle box{0, 0, 10, 10};
    EXPECT_TRUE(Macros::objectsAreAdjacent(box, {10, 15, 10, 10}));
    EXPECT_TRUE(Macros::objectsAreAdjacent(box, {-15, 5, 10, 10}));
    EXPECT_FALSE(Macros::objectsAreAdjacent(box, {0, 15.05, 10, 10}));
    EXPECT_FALSE(Macros::objectsAreAdjacent(box, {11, 11, 10, 10}));
}

TEST(LevelCompiler, GroupsLooseThingsWithTheirSupportAndNamesThem) {
    const auto placements =
        compile(piece("SmallPlatform", "translate(0 0)", "instance7") +
                piece("SmallBush", "translate(50 0)") + piece("SmallPlatform", "translate(500 0)") +
                piece("Player", "translate(580 -52)", "player") + piece("SmallBush", "translate(520 0)") +
                piece("SnailIdle", "translate(550 -18)", "snail01") + piece("Rock_1", "translate(500 0)"));
    EXPECT_THAT(idsOf(placements), ElementsAre("null", "null", "smallPlatform_0", "player", "smallBush_1",
                                               "snail01", "graphic_2"));
    const Value metaData = placements[5]["metaData"];
    EXPECT_EQ(metaData["groupObjects"].toString(), "[smallPlatform_0,smallBush_1,snail01,graphic_2]");
    EXPECT_EQ(metaData.get<Rectangle>("groupBounds"), (Rectangle{500, -18, 100, 38}));
    EXPECT_FALSE(placements[3]["metaData"].has("groupObjects"));
}

TEST(LevelCompiler, PairingByHandCountsOnlyWithTheSeed) {
    const auto placements =
        compile(piece("PegPlatform", "translate(0 0)", "a") + piece("PegPlatform", "translate(500 0)", "b") +
                    piece("PegPlatform", "translate(900 0)", "c"),
                R"({"objects": [{"id": "b", "metaData": {"groupObjects": ["a", "c"]}}]})");
    EXPECT_EQ(placements[1]["metaData"]["groupObjects"].toString(), "[a,b]");
    EXPECT_FALSE(placements[2]["metaData"].has("groupObjects"));
}

TEST(LevelCompiler, WritesGeneratedAndHandWrittenFieldsAsJson) {
    const auto placements = compile(
        piece("MovingPlatform", "translate(188 -43.5)", "lift") + piece("Rock_1", "rotate(180)"),
        R"({"objects": [{"id": "lift", "state": {"behaviors": {"movement": {"startTimeOffset": 1.0}}}}]})");
    EXPECT_EQ(
        placementListText(placements),
        "[\n"
        R"({"id":"lift","typeID":"movingPlatform","state":{"position":{"x":188,"y":-43.5},)"
        R"("behaviors":{"movement":{"startTimeOffset":1}}},)"
        R"("metaData":{"bounds":{"x":188,"y":-43.5,"width":100,"height":20}}},)"
        "\n"
        R"({"id":null,"typeID":"graphic","state":{"position":{"x":0,"y":0},"rotation":3.141592653589793,)"
        R"("behaviors":{"graphic":{"graphic":"tolva.assets.graphics.Rock_1"}}},)"
        R"("metaData":{"bounds":{"x":0,"y":0,"width":0,"height":0}}})"
        "\n]\n");
}

TEST(LevelCompiler, MistakesAreReportedWithFileAndLine) {
    const std::string log = piece("Log", "", "log");
    const struct {
        std::string pieces, record, error;
    } cases[] = {
        {log + "<use href=>\n", "{}", "test.svg:3: "},
        {log + "<rect/>\n", "{}", "test.svg:3: a layout holds only"},
        {log + piece("Lgo", ""), "{}", "test.svg:3: no such picture"},
        {piece("Log", "translate(1 x)"), "{}", "test.svg:2: wrong arguments for translate"},
        {piece("Log", "translate(1 -)"), "{}", "test.svg:2: wrong arguments for translate"},
        {piece("Log", "rotate(5) translate(1 2)"), "{}", "test.svg:2: a transform is"},
        {log + log, "{}", "test.svg:3: \"log\": duplicate id"},
        {log, "{\"objects\": [\n{\"id\": \"lift\"}]}", "test.json:2: \"lift\": no piece"},
        {log, R"({"objects": [{"id": "log", "state": {"position": 1}}]})",
         "test.json:1: \"log\": the state's"},
        {log, R"({"objects": [{"id": "log", "metaData": {"groupObjects": "lift"}}]})",
         "test.json:1: \"log\": Key \"groupObjects\""},
        {log, "[]", "test.json: Unknown level expression type"},
    };
    for (const auto& mistake : cases)
        EXPECT_THAT(errorOf([&] { compile(mistake.pieces, mistake.record); }), HasSubstr(mistake.error));
}

} // namespace
} // namespace levels
