/*
 * Plays a small level with two checkpoints and checks what a touch saves, where the player starts
 * again and which music plays. The fixture runs the main level's persistence, loading and section
 * rules over its own placements, and `saved` refers to the game state those rules share with the
 * tests. A test either moves the player with goTo and looks at the result, or changes `saved` and
 * calls game.load to see what is made of it. Loading does not start the music: startPlay has to
 * follow it.
 */
#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/models/LocalGameStateStorageModel.h"
#include "kiv/media/MusicManager.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/resources/ResourceManager.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/game/events/CheckPointEvent.h"
#include "tolva/game/events/LevelSectionEvent.h"
#include "tolva/game/events/LevelStartedEvent.h"
#include "tolva/game/levelBehaviors/LastCheckPoint.h"
#include "tolva/game/levelBehaviors/PersistenceBehavior.h"
#include "tolva/game/objectBehaviors/level/CheckPointBehavior.h"
#include "tolva/models/IAnalyticsModel.h"
#include "tolva/models/entities/GameState.h"
#include "tolva/rules/Rules.h"

namespace tolva {
namespace {

using testing::ElementsAre;

constexpr Point START{0, 0};
constexpr Point LOWER{300, -100};
constexpr Point UPPER{2000, -3000};

// Placements and saved object states share this shape, so the same helper builds the level's setup
// and the records that the tests damage.
Value recordOf(const Value& entry) {
    return ValueMap{{"behaviors", ValueMap{{"checkPoint", entry}}}};
}

kiv::LevelObjectSetup checkPointAt(const char* id, const char* typeID, Point position, const char* section) {
    const Value state = recordOf(ValueMap{{"section", section}});
    state.set("position", position);
    return {id, typeID, state};
}

// Keeps the death count of each logged checkpoint in order of arrival and drops the other reports,
// so the list's length also tells how often a crossing was logged.
struct Analytics final : virtual IAnalyticsModel {
    void logPlay(const Label&, const Label&) override {}
    void logDeath(const Label&, const Label&) override {}
    void logWon(const Label&, double, int) override {}
    void logCheckPoint(const Label&, const std::string&, double, int deaths) override {
        loggedDeaths.push_back(deaths);
    }

    std::vector<int> loggedDeaths;
};

Value models() {
    // The store name becomes the file profile.json and the property name the array inside it,
    // which is where the first test looks for the saved game.
    return ValueMap{{"models", ValueArray{ValueMap{{"type", typeOf<kiv::LocalGameStateStorageModel>()},
                                                   {"storeName", "profile"},
                                                   {"gamesPropertyName", "games"}},
                                          ValueMap{{"type", typeOf<Analytics>()}}}}};
}

struct CheckPoints : testing::Test {
    void goTo(Point position, int frames = 2) {
        game.movePlayer(position + Point{0, Playground::PLAYER_HEIGHT});
        // Puts the view on the player at once instead of letting it trail behind. The default two
        // steps are then enough for objects to load near her and to unload where she was.
        game.camera().reposition();
        game.step(frames);
    }
    CheckPointBehavior& checkPoint(const char* id) {
        return behaviorOf<CheckPointBehavior>(*game.scene().getObject(id));
    }
    // Gives the share of the flag's animation still to run, not a number of frames: 1 on frame 0,
    // and 0 on the last. With 11 frames in all, frame 5 gives 1 - 5 / 10.0 = 0.5. An animation of
    // a single frame would divide by zero.
    double framesToGo(const char* id) {
        const auto flag = game.scene().getObject(id)->getGraphicByType<kiv::AnimationGraphic>();
        return 1 - flag->currentFrame() / (flag->totalFrames() - 1.0);
    }
    void startPlay() { game.level().dispatchEvent(LevelStartedEvent(LevelStartedEvent::LEVEL_STARTED)); }
    static bool isPlaying(const char* music) {
        return kiv::MusicManager::musicIsPlaying(kiv::ResourceManager::getSound(musicID(music)));
    }

    Playground game{{
        .behaviors = {mainRule("persistence"), mainRule("loadObjects"), mainRule("section")},
        .placements = {checkPointAt("lower", "checkPointLeft", LOWER, "SUMMER"),
                       checkPointAt("upper", "checkPointRight", UPPER, "WINTER"),
                       {"tree", "treeSpring", kiv::stateAt({900, 900})},
                       {"player", "player", kiv::stateAt(START)}},
        .camera = levels::playerCamera(),
        .configuration = models(),
    }};
    // Has to stay below `game`: members are initialised in order of declaration, and the current
    // game is looked up among the models that the playground is configured with.
    GameState& saved = *findCurrentGame();
};

TEST_F(CheckPoints, OnlyTheFirstTouchSavesButEveryTouchNamesTheSection) {
    std::vector<std::string> heard;
    const auto crossings = game.level().subscribe(
        CheckPointEvent::CROSSED, [&](CheckPointEvent& event) { heard.push_back(event.checkPointID); });
    const auto sections =
        game.level().subscribe(LevelSectionEvent::LEVEL_SECTION_ENTERED,
                               [&](LevelSectionEvent& event) { heard.push_back(tagOf(event.newSection)); });
    saved.currentCheckPointDeaths = 3;
    game.step(30);
    EXPECT_EQ(framesToGo("lower"), 1);

    goTo(LOWER, 10);
    // The touch divides the time in two. After 30 steps and a move, the saved total is about 0.55,
    // while the rest of the ten further steps counts as about 0.15 since the checkpoint.
    EXPECT_NEAR(saved.elapsedTime, 0.55, 0.03);
    EXPECT_NEAR(behaviorOf<PersistenceBehavior>(game.level()).checkPointElapsedTime(), 0.15, 0.03);
    // Read from the file and not from `saved`, to show that the touch itself writes to disk.
    const Value onDisk = parseJson(readFile(game.storeFolder() / "profile.json"))["games"].array().at(0);
    EXPECT_EQ(onDisk["lastCheckPointID"], Value("lower"));
    EXPECT_EQ(onDisk["objectStates"]["lower"]["behaviors"]["checkPoint"],
              Value(ValueMap{{"section", "SUMMER"}, {"crossed", true}}));
    // The crossing must be heard before the section. Only the two ends are compared, as the
    // section may be named more than once.
    EXPECT_EQ(heard.front(), "lower");
    EXPECT_EQ(heard.back(), "SUMMER");

    // She still stands on the checkpoint for these two steps, so the silence below shows that
    // staying there names nothing again.
    heard.clear();
    game.step(2);
    goTo({-3000, 0});
    EXPECT_TRUE(heard.empty());
    // The checkpoint has to be unloaded here, so that the one she returns to is built afresh and
    // knows of its crossing only from its stored state.
    ASSERT_FALSE(game.scene().getObject("lower"));
    goTo(LOWER);
    EXPECT_EQ(framesToGo("lower"), 0);
    // Each alone would accept an empty list, so Contains asks for at least one entry. Together
    // they allow repeats of the section but no second "lower".
    EXPECT_THAT(heard, testing::AllOf(testing::Contains("SUMMER"), testing::Each("SUMMER")));
    EXPECT_EQ(game.timesHeard("CheckPoint"), 1);
    EXPECT_THAT(kiv::ModelManager::getModel<Analytics>()->loggedDeaths, ElementsAre(3));
}

TEST_F(CheckPoints, SheStartsAgainBesideTheLastOneAndFacesAwayFromIt) {
    const struct {
        const char* id;
        Point position;
        int direction;
    } cases[] = {{"lower", LOWER, -1}, {"upper", UPPER, 1}};
    for (const auto& [id, position, direction] : cases) {
        goTo(position);
        game.load("test");
        // For "lower" at (300, -100) with direction -1, she stands near (260, -94) and the view
        // centres on (260, 6). For "upper" at (2000, -3000) with direction 1, it is (2040, -2994)
        // and (2040, -2894).
        EXPECT_NEAR(game.player().x(), position.x + 40 * direction, 0.01) << id;
        EXPECT_NEAR(game.player().y(), position.y + 6, 0.5) << id;
        EXPECT_EQ(game.movement().lookDirectionX(), direction) << id;
        EXPECT_EQ(game.camera().viewPort().center(), (position + Point{40.0 * direction, 106})) << id;
        EXPECT_EQ(framesToGo(id), 0) << id;
    }
    // "lower" was crossed in the first round, so touching it again must not take the restart back
    // down from "upper".
    goTo(LOWER);
    EXPECT_EQ(saved.lastCheckPointID, "upper");
}

TEST_F(CheckPoints, ASavedIDThatNamesNoCheckPointCountsAsNone) {
    // "gone" matches no placement, while "tree" matches an object that is no checkpoint. She then
    // starts from her own placement, with the spring music.
    for (const char* id : {"gone", "tree", ""}) {
        saved.lastCheckPointID = id;
        game.load("test");
        startPlay();
        EXPECT_EQ(game.player().x(), START.x) << id;
        EXPECT_TRUE(isPlaying("Spring")) << id;
    }
}

TEST_F(CheckPoints, DamagedRecordsAreIgnored) {
    const Value brokenBody = recordOf(ValueMap{{"crossed", true}, {"section", "SUMMER"}});
    // The checkpoint's entry stays sound beside a damaged physics entry, to show that one bad
    // entry does not cost the other.
    brokenBody["behaviors"].set("physics", ValueMap{{"active", false}, {"velocity", "fast"}});
    const struct {
        Value record;
        bool crossed;
    } cases[] = {
        {7, false},
        {ValueMap{{"behaviors", "none"}}, false},
        {recordOf(ValueMap{{"crossed", "yes"}}), false},
        {recordOf(ValueMap{{"crossed", true}, {"section", "MONSOON"}}), true},
        {recordOf(ValueMap{{"crossed", true}, {"section", 2}}), true},
        {brokenBody, true},
    };
    for (const auto& [record, crossed] : cases) {
        // Replaces the states of all objects, so nothing saved in an earlier case reaches this
        // load.
        saved.objectStates = ValueMap{{"lower", record}};
        game.load("test");
        EXPECT_EQ(checkPoint("lower").crossed(), crossed) << toJson(record);
        // The section is expected to be the placement's own SUMMER even where the record has none,
        // an unknown name or a number. The crossing is kept in those cases as long as it is a real
        // true, which "yes" is not.
        EXPECT_EQ(checkPoint("lower").levelSection(), LevelSection::Summer) << toJson(record);
    }
}

TEST_F(CheckPoints, MusicFollowsTheSectionOncePlayHasBegun) {
    goTo(LOWER);
    // Entering a section before the start event must leave the music silent. After startPlay, a
    // change of section is enough to switch it.
    EXPECT_FALSE(isPlaying("Summer") || isPlaying("Spring"));

    game.load("test");
    startPlay();
    EXPECT_TRUE(isPlaying("Summer"));
    EXPECT_FALSE(isPlaying("Spring"));
    goTo(UPPER);
    EXPECT_TRUE(isPlaying("Winter"));
}

} // namespace
} // namespace tolva
