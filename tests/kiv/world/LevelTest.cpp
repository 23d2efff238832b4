/*
 * Checks the life of a level: the order in which its rules and objects are updated, saved,
 * restored, loaded and unloaded, and the way from one level to the next. Probe rules and objects
 * write each call into a journal, and comparing whole journals fixes the order as well as the
 * calls. Some tests use a bare level, while others load one through the level model, which also
 * runs a first step. The last test needs just the models and their tables.
 */
#include "kiv/game/SetupTable.h"
#include "kiv/game/events/LevelEvent.h"
#include "kiv/game/events/TimeEvent.h"
#include "kiv/game/levels/StageSetup.h"
#include "kiv/game/models/LevelNavigationModel.h"
#include "kiv/game/models/LevelSetupModel.h"
#include "kiv/game/models/events/PauseEvent.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "kiv/world/Probes.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

namespace kiv::probes {
namespace {

// Both rules have the same type. The first is active from the start, the second is not.
const LevelSetup TWO_RULES{
    .behaviors = {{"first", typeOf<LevelProbe>()}, {"second", typeOf<LevelProbe>(), {}, false}}};

// The rule has to exist, as the result is dereferenced.
LevelProbe& rule(Level& level, std::string_view id) {
    return *as<LevelProbe>(level.getBehavior(id));
}

Value entries(ValueMap behaviors) {
    return ValueMap{{"behaviors", std::move(behaviors)}};
}

TEST(Level, UpdatesActiveRulesAndThenTheSceneBetweenItsTwoEvents) {
    TestLevel game({.level = TWO_RULES, .objects = {probedType("thing")}});
    game.create("thing");
    const std::array listeners{record(game.level(), TimeEvent::UPDATING),
                               record(game.level(), TimeEvent::UPDATE)};
    takeJournal();

    game.step();
    EXPECT_EQ(takeJournal(), (Lines{"updating", "first update", "thing update", "update"}));
    // Loading has already run one step, so this is the second.
    EXPECT_DOUBLE_EQ(game.level().elapsedTime().totalSeconds, 2.0 / 60) << "one step at load and one since";

    // The second rule comes later in the pass, so it is updated in the very step that activates
    // it.
    rule(game.level(), "first").onUpdate = [&] { game.level().activateBehavior("second"); };
    game.step();
    EXPECT_EQ(takeJournal(), (Lines{"updating", "first update", "second activate", "second update",
                                    "thing update", "update"}));
}

// A rule that stays as it is has its state restored, and an inactive one is not woken by that. A
// rule to be switched on gets its state with the activation instead, so no restore is written for
// it.
TEST(Level, SwitchesItsRulesAsAStateSays) {
    const Value on = ValueMap{{"active", true}};
    const Value off = ValueMap{{"active", false}};
    const struct {
        Value state;
        Lines expected;
    } cases[] = {
        {entries({{"first", on}, {"second", off}}), {"first restore", "second restore"}},
        {entries({{"first", off}, {"second", on}}), {"first restore", "first deactivate", "second activate"}},
        {entries({{"first", ValueMap{}}, {"second", off}}),
         {"first restore", "first deactivate", "second restore"}},
        {ValueMap{}, {"second activate"}},
    };
    for (const auto& [state, expected] : cases) {
        // Each case needs a fresh level, since restoring changes which rules are active.
        Level level;
        level.configure(TWO_RULES);
        level.initialize(TWO_RULES.initialState());
        takeJournal();
        level.restoreState(state);
        EXPECT_EQ(takeJournal(), expected) << state.toString();
    }
}

TEST(Level, LeavesARuleOnThatAnotherStartedDuringTheSamePass) {
    Level level;
    level.configure(TWO_RULES);
    // The first rule starts the second while the level is still going through its initial state,
    // which lists the second as inactive. That entry must not switch it off again.
    rule(level, "first").onActivate = [&] { level.activateBehavior("second"); };
    level.initialize(TWO_RULES.initialState());
    EXPECT_TRUE(rule(level, "second").active());

    level.deactivateBehavior("first");
    // The search skips inactive rules unless told otherwise, and then takes the first in the order
    // of the setup.
    EXPECT_EQ(level.getBehaviorByType<LevelProbe>()->id(), "second");
    EXPECT_EQ(level.getBehaviorByType<LevelProbe>(false)->id(), "first");
    EXPECT_EQ(level.getAllBehaviorsByType<IUpdateable>().size(), 1U);
}

TEST(LevelModel, LoadsASavedStateInPlaceOfTheInitialOne) {
    TestLevel game({.level = TWO_RULES});
    game.level().deactivateBehavior("first");
    game.level().activateBehavior("second", ValueMap{{"number", 7}});

    // The state is taken from the running level before it is replaced. It overrides the active
    // flags of the setup and carries the number along.
    game.load("test", game.level().getState());
    EXPECT_FALSE(rule(game.level(), "first").active());
    EXPECT_TRUE(rule(game.level(), "second").active());
    EXPECT_EQ(rule(game.level(), "second").number, 7);
}

// Objects are gone before the rules are deactivated, so a rule can't find them any more. The old
// level announces its unloading before the model does. In the new one, rules start before the
// objects are placed, and the first update follows the loaded event.
TEST(LevelModel, StopsObjectsBeforeRulesAndAnnouncesEachStepOfAReload) {
    LevelSetup level = TWO_RULES;
    level.objects = {{"one", "thing", stateAt({3, 4})}};
    TestLevel game({.level = level, .objects = {probedType("thing")}});
    ILevelModel& model = game.levelModel();
    // Loading has to lift the pause, which shows as the resumed line.
    model.setPaused(true);
    // This listener sits on the old level and is left behind with it. The model survives the
    // reload, so the others hear both halves.
    const std::array listeners{record(game.level(), LevelEvent::UNLOADED, "level: "),
                               record(model, LevelEvent::UNLOADED), record(model, PauseEvent::RESUMED),
                               record(model, LevelEvent::LOADING_OBJECTS), record(model, LevelEvent::LOADED)};
    // The object is looked up when the handler is assigned, while it is still in the scene.
    // Removing it a second time must add no further line to the journal.
    rule(game.level(), "first").onDeactivate = [&, thing = game.scene().getObject("one")] {
        EXPECT_EQ(game.scene().getObject("one"), nullptr);
        game.scene().removeObject(*thing);
    };
    takeJournal();

    game.load("test");
    EXPECT_EQ(takeJournal(), (Lines{"thing deactivate", "thing dispose", "first deactivate", "first dispose",
                                    "second dispose", "level: levelUnloaded", "levelUnloaded", "resumed",
                                    "first activate", "second restore", "levelLoadingObjects",
                                    "thing activate", "levelLoaded", "first update", "thing update"}));
    EXPECT_EQ(game.scene().getObject("one")->position(), (Point{3, 4}));
}

// A rule that cancels the loading of objects, as one would that places them itself over time.
class Streaming final : public LevelBehaviorBase {
public:
    using LevelBehaviorBase::LevelBehaviorBase;

    void activate(const Value& state = {}) override {
        LevelBehaviorBase::activate(state);
        // Rules are activated before the loading of objects is announced, so subscribing here is
        // early enough.
        level()->addEventListener(LevelEvent::LOADING_OBJECTS, this, &Streaming::takeOver);
    }

private:
    void takeOver(LevelEvent& event) { event.preventDefault(); }
};

TEST(LevelModel, LeavesThePlacementsToAListenerThatCancelsTheirLoading) {
    const std::vector<LevelObjectSetup> placements{{"one", "thing"}};
    TestLevel game({
        .level = {.behaviors = {{"streaming", typeOf<Streaming>()}}, .objects = placements},
        .objects = {{"thing"}},
        .otherLevels = {{.id = "plain", .objects = placements}},
    });
    EXPECT_EQ(game.scene().getObject("one"), nullptr);
    // The same placements without the rule are created as usual, which shows that the rule made
    // the difference.
    game.load("plain");
    EXPECT_NE(game.scene().getObject("one"), nullptr);

    // The event can be cancelled on the model as well as on the level.
    const auto listener =
        game.levelModel().subscribe(LevelEvent::LOADING_OBJECTS, &LevelEvent::preventDefault);
    game.load("plain");
    EXPECT_EQ(game.scene().getObject("one"), nullptr);
}

// Each kind of missing entry has a message of its own, which names the ID or type that was looked
// for.
TEST(LevelModel, NamesWhatIsMissingFromTheTables) {
    TestLevel game({.otherLevels = {{.id = "broken", .objects = {{{}, "unicorn"}}}}});
    EXPECT_EQ(errorOf([&] { game.load("nowhere"); }), "Level not found: nowhere");
    EXPECT_EQ(errorOf([&] { game.load("broken"); }), "Object type not found: unicorn");
    EXPECT_EQ(errorOf([&] { ViewManager::loadScene("play"); }), "Level ID not set");
}

TEST(LevelModel, NamesTheFileAndThePieceThatCannotBeCreated) {
    // The position can be read but the rotation is not a number. The message can thus tell where
    // the piece stands.
    const ValueMap unreadable{{"position", ValueMap{{"x", 3}, {"y", -4}}}, {"rotation", "upright"}};
    // The first box is sound, and the second has no ID. The error must pick out the second one, by
    // its type and position.
    TestLevel game({.objects = {{"box"}},
                    .otherLevels = {{.id = "broken",
                                     .objects = {{"box1", "box", stateAt({1, 2})}, {{}, "box", unreadable}},
                                     .objectsSource = "levels/broken.json"}}});
    // Just the beginning is compared: the file, the piece and the key at fault.
    EXPECT_THAT(errorOf([&] { game.load("broken"); }),
                testing::StartsWith("levels/broken.json: the box at (3, -4): Key \"rotation\""));
}

TEST(LevelNavigation, WalksTheLevelsAcrossStages) {
    // Levels are numbered across all stages, so a1, a2 and c1 have the indices 0, 1 and 2. Stages
    // without levels are stepped over in both directions.
    const Value stages = setupTable<StageSetup>({
        {"empty", ""},
        {"A", "", {{.id = "a1"}, {.id = "a2"}}},
        {"B", ""},
        {"C", "", {{.id = "c1"}}},
    });
    const Value setupModel = ValueMap{{"type", typeOf<LevelSetupModel>()},
                                      {"stages", stages},
                                      {"objects", ValueArray{}},
                                      {"effects", ValueArray{}}};
    const TestApplication app(
        ValueMap{{"models", ValueArray{setupModel, ValueMap{{"type", typeOf<LevelNavigationModel>()}}}}});
    const auto levels = ModelManager::getModel<ILevelNavigationModel>();

    // A missing level is written as "none". That is the result at either end of the list, for an
    // unknown ID, for an index past the end and for a stage without levels.
    const std::pair<std::shared_ptr<const LevelSetup>, std::string> cases[] = {
        {levels->getDefaultLevel(), "a1"},       {levels->getDefaultLevel("C"), "c1"},
        {levels->getDefaultLevel("B"), "none"},  {levels->getNextLevel("a2"), "c1"},
        {levels->getNextLevel("c1"), "none"},    {levels->getNextLevel("x"), "none"},
        {levels->getPreviousLevel("c1"), "a2"},  {levels->getPreviousLevel("a1"), "none"},
        {levels->getPreviousLevel("x"), "none"}, {levels->getLevelByIndex(2), "c1"},
        {levels->getLevelByIndex(3), "none"},
    };
    for (std::size_t index = 0; const auto& [level, expected] : cases)
        EXPECT_EQ(level ? level->id : "none", expected) << "case " << index++;
    EXPECT_EQ(levels->getLevelIndex("c1"), 2);
    EXPECT_EQ(ModelManager::getModel<ILevelSetupModel>()->getLevelStage("c1")->id, "C");
}

} // namespace
} // namespace kiv::probes
