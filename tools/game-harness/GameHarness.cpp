/*
 * Runs the game on the stepped harness, for a caller that wants to steer it and look into it. A
 * saved game is written to the store before Content::start(), and from then on the game moves only
 * as frames are stepped. Navigation waits for a condition through waitUntil(), while presses find
 * a control by name and send input to its middle. Views, models and the level are looked up anew
 * in ViewManager and ModelManager at each call, since the game may replace them during a step.
 */
#include "game-harness/GameHarness.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/events/PositionEvent.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/levels/LevelSetup.h"
#include "kiv/game/levels/StageSetup.h"
#include "kiv/game/models/ILevelModel.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/mvc/IController.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/display/Stage.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/LocalStore.h"
#include "tolva/data/Content.h"
#include "tolva/data/Levels.h"
#include "tolva/data/Scenes.h"
#include "tolva/game/levelBehaviors/ILevelStatusBehavior.h"
#include "tolva/models/GameModel.h"
#include "tolva/ui/OverlayColorFadeTransition.h"

namespace tolva {
namespace {

using kiv::ViewManager;

/// The states of a checkpoint and of all those below it, as a game that has crossed them holds them.
Value statesUpTo(const std::string& checkPointID) {
    // Only the first level of the first stage is searched, so a checkpoint of another level counts
    // as not found.
    const auto stage = Levels::stages().array().front().as<std::shared_ptr<kiv::StageSetup>>();
    const auto& placements = stage->levels.front().objects;
    const auto last = std::ranges::find(placements, checkPointID, &kiv::LevelObjectSetup::id);
    if (last == placements.end())
        throw Error("Checkpoint not found: " + checkPointID);

    const auto heightOf = [](const auto& placement) {
        // The y axis points down, hence the sign. With the last checkpoint at y = -500, one at
        // -200 has height 200 and is kept, while one at -900 is left out.
        return -placement.state.template get<Point>("position").y;
    };
    ValueMap states;
    // States are filed under the placement's ID, so one without an ID is passed over. The given
    // checkpoint is itself included, as only greater heights are skipped.
    for (const auto& placement : placements) {
        if (!placement.id || !placement.typeID.starts_with("checkPoint") ||
            heightOf(placement) > heightOf(*last))
            continue;
        const Value crossed =
            ValueMap{{"section", placement.state["behaviors"]["checkPoint"]["section"]}, {"crossed", true}};
        states.set(*placement.id, ValueMap{{"behaviors", ValueMap{{"checkPoint", crossed}}}});
    }
    return states;
}

// Lets a GameModel of its own build the save, so that the stored form is the one the game itself
// serializes. The order matters: the win and the bobbers come first, and the game started last is
// the one that is stored.
void store(const SavedGame& save) {
    GameModel model;
    model.initialize();
    // Flood mode is earned here by starting a game and winning it, before the wanted game takes
    // its place as the current one.
    if (save.floodModeUnlocked || save.type == GameTypes::FLOOD) {
        model.startNewGame();
        model.saveWin();
    }
    if (save.bobbersCollected)
        model.setBobbersCollected(true);

    model.startNewGame(save.type);
    GameState& game = *model.currentGame();
    game.setLastSaved(game.created());
    if (!save.checkPoint.empty()) {
        game.lastCheckPointID = save.checkPoint;
        game.objectStates = statesUpTo(save.checkPoint);
    }
    const auto profile = LocalStore::open("profile");
    // Replaces the whole list, so the profile holds just this game.
    profile->set("games", ValueArray{game.serializeToObject()});
    profile->flush();
}

// Follows the order of Scenes::views() and leaves out views without a running controller. The
// pointers own nothing, so use them before the next step.
std::vector<DisplayObject*> runningViews() {
    std::vector<DisplayObject*> views;
    for (const auto& entry : Scenes::views().map()) {
        if (const auto controller = ViewManager::getController(entry.key))
            views.push_back(controller->view().get());
    }
    return views;
}

// Searches depth first and tests a child before its descendants. Among objects of the same name
// the first one met wins; the starting object's own name is not tested.
DisplayObject* findDescendant(DisplayObject& object, std::string_view name) {
    if (const auto* container = as<DisplayObjectContainer>(&object)) {
        for (const auto& child : container->children()) {
            if (DisplayObject* found = child->name() == name ? child.get() : findDescendant(*child, name))
                return found;
        }
    }
    return nullptr;
}

// Needs a current scene, which settle() makes sure of by asking hasLevel() first.
bool isSceneStill() {
    const auto& scene = ViewManager::currentScene();
    if (!scene->parent() || scene->parent()->getChildByName(OverlayColorFadeTransition::OVERLAY_NAME))
        return false;
    const auto views = runningViews();
    // A view that fades out stays in the scene after its controller has gone, so two children with
    // one running view mean a fade is still on. A view that fades in shows by its alpha below 1.
    return std::ssize(views) == scene->numChildren() &&
           std::ranges::all_of(views, [](const DisplayObject* view) { return view->alpha() >= 1; });
}

} // namespace

// Members are destroyed before the base class, so the content stops while the Harness and its
// application still exist.
GameHarness::ShutdownGuard::~ShutdownGuard() {
    Content::stop();
}

GameHarness::GameHarness(const HarnessOptions& options) : Harness(options) {
    Content::start();
}

// The base class is complete before store() runs, so the application already has its store folder
// when the profile is opened.
GameHarness::GameHarness(const SavedGame& save, const HarnessOptions& options) : Harness(options) {
    store(save);
    Content::start();
}

void GameHarness::reachMainMenu() {
    // The controller may run while the menu is still fading in, hence the second wait.
    waitUntil([&] { return hasView("mainMenu"); }, "the main menu");
    settle();
}

void GameHarness::play() {
    reachMainMenu();
    // Looks for "playButton" first; if neither button is there, press() throws for
    // "continueButton".
    press(findControl("playButton") ? "playButton" : "continueButton");
    settle();
}

void GameHarness::enterLevel(const std::string& levelID) {
    // Lets a running fade end before the next scene is asked for.
    settle();
    ViewManager::loadScene("play", ValueMap{{"levelID", levelID}});
    settle();
}

void GameHarness::settle() {
    // The order of the two tests matters, as isSceneStill() dereferences the current scene.
    waitUntil([&] { return hasLevel() && isSceneStill(); }, "the end of the fades");
}

void GameHarness::waitUntil(const std::function<bool()>& condition, std::string_view what) {
    // The condition is tested before the first step, so no frame passes when it already holds.
    if (!stepUntil(condition))
        throw Error("Waited in vain for " + std::string(what));
}

const std::string& GameHarness::sceneID() const {
    return ViewManager::currentSceneID();
}

bool GameHarness::hasView(const std::string& viewID) const {
    return ViewManager::getController(viewID) != nullptr;
}

DisplayObjectContainer& GameHarness::view(const std::string& viewID) const {
    if (!hasView(viewID))
        throw Error("View not running: " + viewID);
    return *as<DisplayObjectContainer>(ViewManager::getController(viewID)->view());
}

DisplayObject* GameHarness::findControl(std::string_view name) const {
    for (DisplayObject* view : runningViews()) {
        if (DisplayObject* found = findDescendant(*view, name))
            return found;
    }
    return nullptr;
}

DisplayObject& GameHarness::control(std::string_view name) const {
    DisplayObject* found = findControl(name);
    if (!found)
        throw Error("Control not found: " + std::string(name));
    return *found;
}

Point GameHarness::centerOf(std::string_view name) const {
    // Measured in the stage's coordinates, which are those the pointer and finger input takes.
    return control(name).getBounds(&stage()).center();
}

void GameHarness::press(std::string_view name) {
    // The answer comes from the touch option the harness was made with. Either way the press takes
    // two frames, one with the button or finger down and one after its release.
    if (application().window().supportsTouch())
        tap(centerOf(name));
    else
        click(centerOf(name));
}

kiv::ILevelModel& GameHarness::levelModel() const {
    const auto model = kiv::ModelManager::getModel<kiv::ILevelModel>();
    if (!model)
        throw Error("The game has not started yet");
    return *model;
}

bool GameHarness::hasLevel() const {
    // The scene is tested first because levelModel() throws while there is no model.
    return ViewManager::currentScene() && levelModel().currentLevel();
}

kiv::Level& GameHarness::level() const {
    if (!hasLevel())
        throw Error("No level is loaded");
    return *levelModel().currentLevel();
}

LevelStatus GameHarness::status() const {
    const auto behavior = level().getBehaviorByType<ILevelStatusBehavior>();
    return behavior ? behavior->status() : LevelStatus::Active;
}

// Reads the setup data and not the running level, so the answer is the same whichever level is
// loaded.
double GameHarness::winLine() {
    const auto stage = Levels::stages().array().front().as<std::shared_ptr<kiv::StageSetup>>();
    const auto level = std::ranges::find(stage->levels, Levels::MAIN, &kiv::LevelSetup::id);
    if (level == stage->levels.end())
        throw Error("The main level is missing");
    const auto status = std::ranges::find(level->behaviors, "status", &kiv::BehaviorSetup::id);
    if (status == level->behaviors.end())
        throw Error("The main level has no status");
    return status->configuration.get<double>("playerWinY");
}

kiv::GameObject& GameHarness::player() const {
    const auto object = level().sceneGraph()->getObject("player");
    if (!object)
        throw Error("The level has no player");
    return *object;
}

Point GameHarness::playerPosition() const {
    return player().position();
}

// The event goes out while she is still at the old position, and carries the new one.
void GameHarness::movePlayerTo(Point position) {
    kiv::GameObject& girl = player();
    girl.dispatchEvent(kiv::PositionEvent(kiv::PositionEvent::REPOSITIONED, position));
    girl.setPosition(position);
    if (const auto physics = girl.getBehaviorByType<kiv::IPhysicsBehavior>()) {
        // The physics body has a position and velocity of its own; left alone, they would disagree
        // with the object's new place and she would not be at rest.
        physics->body()->setPosition(position);
        physics->body()->setVelocity({});
    }
    // Comes last, so that the camera finds her at the new position.
    level().sceneGraph()->camera()->reposition();
}

IGameModel& GameHarness::gameModel() const {
    const auto model = kiv::ModelManager::getModel<IGameModel>();
    if (!model)
        throw Error("The game has not started yet");
    return *model;
}

GameState& GameHarness::currentGame() const {
    const auto game = gameModel().currentGame();
    if (!game)
        throw Error("No game has been chosen yet");
    return *game;
}

// Reads the file and not the open store, so a change shows here only once it has been written out.
Value GameHarness::stored(std::string_view storeName) const {
    const auto file = storeFolder() / (std::string(storeName) + ".json");
    return std::filesystem::exists(file) ? parseJson(readFile(file)) : Value();
}

} // namespace tolva
