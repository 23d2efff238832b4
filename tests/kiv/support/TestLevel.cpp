/*
 * Turns a short level description into a full application configuration and opens that level on a
 * play screen. The constructor passes the configuration to `TestApplication` and then loads the
 * level, so a test begins inside it. Loading and unloading are scene changes between `play` and
 * `blank`, and the accessors ask the managers anew on each call.
 */
#include "kiv/support/TestLevel.h"

#include "kiv/game/SetupTable.h"
#include "kiv/game/cameras/StaticCamera.h"
#include "kiv/game/controllers/PlayControllerBase.h"
#include "kiv/game/input/ControlSchemeModel.h"
#include "kiv/game/levels/StageSetup.h"
#include "kiv/game/models/LevelModel.h"
#include "kiv/game/models/LevelNavigationModel.h"
#include "kiv/game/models/LevelSetupModel.h"
#include "kiv/game/views/PlayViewBase.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "kiv/util/ObjectUtility.h"

namespace kiv {
namespace {

// Fills in what a test left out, working on its own copy. Every level without an ID becomes
// `test`, so at most one level of a setup may omit it.
LevelSetup completed(LevelSetup level) {
    if (level.id.empty())
        level.id = "test";
    if (!level.camera)
        level.camera = CameraSetup(typeOf<StaticCamera>());
    return level;
}

Value setupModel(const TestLevelSetup& setup) {
    // All levels go into a single stage, with the main level first.
    std::vector<LevelSetup> levels{completed(setup.level)};
    for (const LevelSetup& level : setup.otherLevels)
        levels.push_back(completed(level));
    return ValueMap{
        {"type", typeOf<LevelSetupModel>()},
        {"stages", setupTable<StageSetup>({{"test", "Test", levels}})},
        {"objects", setupTable(setup.objects)},
        {"effects", setupTable(setup.effects)},
    };
}

// Letter and arrow keys share their actions: A and left give 1, D and right give 2, W and up give
// 3.
Value controlSchemeModel() {
    ValueArray bindings;
    for (const auto& [key, action] :
         {std::pair{Key::A, 1}, {Key::LEFT, 1}, {Key::D, 2}, {Key::RIGHT, 2}, {Key::W, 3}, {Key::UP, 3}})
        bindings.emplace_back(ValueMap{{"key", key}, {"action", action}});
    return ValueMap{{"type", typeOf<ControlSchemeModel>()},
                    {"controlSchemes", ValueArray{ValueMap{{"id", 1}, {"keyDownActions", bindings}}}}};
}

// `blank` is the default scene, so the application starts with no level and `play` opens only
// through `load()`. No transitions are configured, so a change between the two is not held up by a
// fade.
Value screens() {
    const auto sceneOf = [](const char* viewID) { return ValueMap{{"views", ValueArray{viewID}}}; };
    const ValueMap views{
        {"blank", ValueMap{{"type", typeOf<View>()}}},
        {"play",
         ValueMap{{"type", typeOf<PlayViewBase>()}, {"controllerType", typeOf<PlayControllerBase>()}}},
    };
    return ValueMap{{"defaultSceneID", "blank"},
                    {"scenes", ValueMap{{"blank", sceneOf("blank")}, {"play", sceneOf("play")}}},
                    {"views", views}};
}

Value configurationOf(const TestLevelSetup& setup) {
    auto models = setup.configuration.get<ValueArray>("models", {});
    // Models from the setup stay in front of these, and so win a lookup. `TestApplication` later
    // appends its own defaults behind them all.
    models.insert(models.end(), {setupModel(setup), ValueMap{{"type", typeOf<LevelNavigationModel>()}},
                                 ValueMap{{"type", typeOf<LevelModel>()}}, controlSchemeModel()});

    Value configuration = ValueMap{{"view", screens()}};
    // A `view` section in the setup takes the place of `screens()`, so it has to offer the scenes
    // `play` and `blank` itself if `load()` and `unload()` are to work.
    if (!setup.configuration.isNull())
        configuration = ObjectUtility::mergeObjects(configuration, setup.configuration);
    // Set after the merge, which would otherwise keep only the setup's own list of models.
    configuration.set("models", models);
    return configuration;
}

} // namespace

Value stateAt(Point position) {
    return ValueMap{{"position", ValueMap{{"x", position.x}, {"y", position.y}}}};
}

TestLevel::TestLevel(const TestLevelSetup& setup, const HarnessOptions& options)
    : TestApplication(configurationOf(setup), options) {
    // With the GPU ready beforehand, the level loads without any frames passing.
    gpuContext();
    // Completing the level again yields the ID used in the setup table, `test` if none was given.
    load(completed(setup.level).id);
}

void TestLevel::load(const std::string& levelID, const Value& levelState) {
    ViewManager::loadScene("play", ValueMap{{"levelID", levelID}, {"levelState", levelState}});
}

void TestLevel::unload() {
    ViewManager::loadScene("blank");
}

ILevelModel& TestLevel::levelModel() const {
    return *ModelManager::getModel<ILevelModel>();
}

// Throws before `play` is opened and after `unload()`. A play view of another class than
// `PlayViewBase` fails in the cast, which throws too.
PlayViewBase& TestLevel::playView() const {
    const auto controller = ViewManager::getController("play");
    if (!controller)
        throw Error("The play screen is not open");
    return dynamic_cast<PlayViewBase&>(*controller->view());
}

// The reference belongs to the current level, so fetch it again after another `load()`.
Level& TestLevel::level() const {
    if (!levelModel().currentLevel())
        throw Error("No level is loaded");
    return *levelModel().currentLevel();
}

std::shared_ptr<GameObject> TestLevel::create(std::string_view typeID, Point position,
                                              std::optional<std::string> id) {
    return createFromState(typeID, stateAt(position), std::move(id));
}

// `typeID` is looked up among the objects of the setup. `create` comes through here as well, with
// a state that holds only the position.
std::shared_ptr<GameObject> TestLevel::createFromState(std::string_view typeID, const Value& state,
                                                       std::optional<std::string> id) {
    return scene().createObject(ModelManager::getModel<ILevelSetupModel>()->getObject(typeID), state,
                                std::move(id));
}

// Unlike for objects, the position is passed beside the state and not inside it.
std::shared_ptr<Effect> TestLevel::createEffect(std::string_view id, Point position, const Value& state) {
    return scene().createEffect(ModelManager::getModel<ILevelSetupModel>()->getEffect(id), position.x,
                                position.y, state);
}

} // namespace kiv
