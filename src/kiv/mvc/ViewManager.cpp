/*
 * Shows one scene at a time and ties its views to controllers that it starts and stops. loadScene
 * stops the old controllers, builds the new scene off the stage, and shows it at once or after a
 * transition; initCurrentScene then puts it on the stage and starts its controllers. Views can
 * also be added and removed singly, with transitions of their own. Controllers may call back into
 * the manager while they start or stop, so flags and phases change before such calls, and the
 * state is looked at again after them.
 */
#include "kiv/mvc/ViewManager.h"

#include "kiv/Service.h"
#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/configuration/ConfigureIfGiven.h"
#include "kiv/mvc/Controller.h"
#include "kiv/mvc/Scene.h"
#include "kiv/mvc/ViewTransitionManager.h"
#include "kiv/util/ObjectUtility.h"

#include <algorithm>

namespace kiv {
namespace {

void disposeIfDisposable(const std::shared_ptr<DisplayObject>& object) {
    if (const auto disposable = as<IDisposable>(object))
        disposable->dispose();
}

void removeFromParent(const std::shared_ptr<DisplayObject>& object) {
    if (object->parent())
        object->parent()->removeChild(object);
}

// Disposal comes before removal, so a view on the stage can still reach it while it cleans up.
void deinitView(const std::shared_ptr<DisplayObject>& view) {
    disposeIfDisposable(view);
    removeFromParent(view);
}

void deinitPreviousScene(const std::shared_ptr<DisplayObject>& scene) {
    if (const auto disposable = as<IDisposable>(scene)) {
        disposable->dispose();
    } else if (const auto container = as<DisplayObjectContainer>(scene)) {
        // Each round removes the first child, so the index stays 0 until none is left.
        while (container->numChildren() > 0)
            deinitView(container->getChildAt(0));
    }
    removeFromParent(scene);
}

std::shared_ptr<Scene> createScene(const std::string& sceneID, const Value& entry) {
    const Value& type = entry["type"];
    return type.kind() == Value::Kind::Type ? type.as<const Type*>()->create<Scene>(sceneID)
                                            : std::make_shared<Scene>(sceneID);
}

// Ties a controller to its phase, so that repeated starts and stops have no effect. A slot that is
// stopped while waiting goes straight to Stopped, without a call to its controller, and a later
// start does nothing.
struct ControllerSlot {
    enum class Phase { Waiting, Started, Stopped };

    std::shared_ptr<IController> controller;
    Phase phase = Phase::Waiting;
    /// The start state of a view that was added to a scene on its way in.
    std::optional<Value> ownState;

    void start(const Value& state) {
        if (phase != Phase::Waiting)
            return;
        // Set before the call, because the controller may remove itself while it initialises and
        // must then be deinitialised.
        phase = Phase::Started;
        controller->initialize(ownState.value_or(state));
    }

    void stop() {
        // The phase changes first, so a stop from within deinitialize does nothing.
        if (std::exchange(phase, Phase::Stopped) == Phase::Started)
            controller->deinitialize();
    }
};

/// Controllers add and remove each other while they start and stop, so every walk over the slots is over a
/// copy, or looks its slot up afresh.
struct Screens {
    std::shared_ptr<ViewTransitionManager> transitionManager;
    std::shared_ptr<DisplayObjectContainer> sceneContainer;
    std::shared_ptr<DisplayObjectContainer> currentScene;
    std::string currentSceneID;
    std::vector<std::shared_ptr<ControllerSlot>> slots;
    /// True while the current scene waits for the previous one to leave.
    bool changePending = false;

    ViewTransitionManager& transitions() const {
        if (!transitionManager)
            throw Error("View manager has not been initialised");
        return *transitionManager;
    }

    template <class Predicate>
    std::shared_ptr<ControllerSlot> findSlot(Predicate accepts) const {
        const auto found = std::ranges::find_if(slots, [&](const auto& slot) { return accepts(*slot); });
        return found == slots.end() ? nullptr : *found;
    }

    std::shared_ptr<ControllerSlot> addSlot(const std::string& viewID, const Value& entry,
                                            DisplayObjectContainer* container) {
        if (entry.isNull())
            throw Error("View data not found: " + viewID);
        const auto viewType = entry.get<const Type*>("type");
        if (!viewType)
            throw Error("View type not set: " + viewID);
        if (!container && !currentScene)
            throw Error("No scene to hold view: " + viewID);

        const auto view = viewType->create<DisplayObject>();
        auto slot = std::make_shared<ControllerSlot>();
        slot->controller =
            entry.get("controllerType", typeOf<Controller>())->create<IController>(viewID, view);
        // Listed before it is configured, so the controller can already be found by its ID then,
        // and its view already has a parent.
        slots.push_back(slot);
        (container ? container : currentScene.get())->addChild(view);
        configureIfGiven(*slot->controller, entry["configuration"]);
        return slot;
    }

    void removeSlot(const std::shared_ptr<ControllerSlot>& slot) {
        if (!slot)
            return;
        const auto view = slot->controller->view();
        // Taken before the stop, during which a controller may change scenes or move the view.
        const bool waitsOffScreen = changePending && !view->stage();
        slot->stop();
        // Stopping may already have removed the slot; a second out transition for the same view
        // must not follow.
        if (std::erase(slots, slot) == 0)
            return;

        if (waitsOffScreen)
            deinitView(view);
        else
            transitions().transitionViewOut(slot->controller->id(), currentSceneID, view, deinitView);
    }

    void dropControllers() {
        const auto isLive = [](const auto& slot) { return slot.phase != ControllerSlot::Phase::Stopped; };
        // This also catches controllers that are added by those being stopped.
        while (const auto slot = findSlot(isLive))
            slot->stop();
        // Swapped out and not just cleared, so the list is already empty while the old slots are
        // destroyed.
        std::exchange(slots, {});
    }

    void endPendingChange() {
        if (changePending)
            transitions().endCurrentTransitions();
    }

    void buildScene(const std::string& sceneID) {
        const Value entry = ViewManager::getSceneSetup(sceneID);
        if (entry.isNull())
            throw Error("Scene data not found: " + sceneID);

        currentSceneID = sceneID;
        // Set before the views are added, since addSlot puts them into the current scene when it
        // gets no container.
        currentScene = createScene(sceneID, entry);
        configureIfGiven(*currentScene, entry["configuration"]);

        const auto viewIDs = entry.get<std::vector<std::string>>("views", {});
        if (viewIDs.empty())
            throw Error("No views found for scene: " + sceneID);
        for (const std::string& viewID : viewIDs)
            addSlot(viewID, ViewManager::getViewSetup(viewID), nullptr);
    }

    void initCurrentScene(const Value& state) {
        // Cleared first, so that a view added by a starting controller starts at once and does not
        // wait for a walk that has already copied the slots.
        changePending = false;
        sceneContainer->addChild(currentScene);
        for (const auto& slot : std::vector(slots))
            slot->start(state);
    }
};

Service<Screens> screens;

} // namespace

void ViewManager::initialize(std::shared_ptr<DisplayObjectContainer> sceneContainer) {
    screens.reset();
    // The root is read before the container is moved from, and the transitions must exist before
    // loadScene asks for them.
    screens->transitionManager = std::make_shared<ViewTransitionManager>(share(sceneContainer->root()));
    screens->transitionManager->configure(ConfigurationManager::getValue({"view", "transitions"}));
    screens->sceneContainer = std::move(sceneContainer);
    loadScene(ConfigurationManager::getValue({"view"}).get<std::string>("defaultSceneID"));
}

void ViewManager::shutdown() {
    screens->dropControllers();
    // Ending the transitions may still run the callback that shows a waiting scene, so it comes
    // before the scene is disposed and the state reset. With the controllers dropped, that
    // callback finds none to start.
    if (screens->transitionManager)
        screens->transitionManager->endCurrentTransitions();
    if (const auto scene = screens->currentScene)
        deinitPreviousScene(scene);
    screens.reset();
}

const std::shared_ptr<DisplayObjectContainer>& ViewManager::currentScene() {
    return screens->currentScene;
}

const std::string& ViewManager::currentSceneID() {
    return screens->currentSceneID;
}

void ViewManager::loadScene(std::string sceneID, const Value& state) {
    ViewTransitionManager& transitions = screens->transitions();
    // The caller may be a controller that is about to be dropped, so its state is copied first.
    const Value givenState = ObjectUtility::cloneObject(state);
    screens->endPendingChange();

    const auto previousScene = screens->currentScene;
    const std::string previousSceneID = screens->currentSceneID;
    screens->dropControllers();

    const Value sceneState = ValueMap{{"previousScene", previousScene}};
    // Copied over the default, so a caller's own `previousScene` replaces the one set here.
    ObjectUtility::copyProperties(givenState, sceneState);
    screens->buildScene(sceneID);
    const auto scene = screens->currentScene;

    if (previousScene) {
        // Set before the call, since the callback clears the flag; set afterwards, it would stay
        // true if the callback ran at once.
        screens->changePending = true;
        transitions.transitionScenes(previousSceneID, previousScene, sceneID, scene, deinitPreviousScene,
                                     [sceneState](const auto&) { screens->initCurrentScene(sceneState); });
    } else {
        screens->initCurrentScene(sceneState);
        // A controller that has just started may have loaded another scene; this one then gets no
        // in transition.
        if (screens->currentScene == scene)
            transitions.transitionSceneIn(sceneID, scene);
    }
}

void ViewManager::clearScene() {
    screens->endPendingChange();
    // With no current scene left, the next loadScene shows its scene without waiting for an old
    // one, and addView needs a container.
    const auto scene = std::exchange(screens->currentScene, nullptr);
    screens->dropControllers();
    if (scene)
        removeFromParent(scene);
}

std::shared_ptr<DisplayObject> ViewManager::addView(const std::string& viewID, const Value& state,
                                                    DisplayObjectContainer* container) {
    const auto slot = screens->addSlot(viewID, getViewSetup(viewID), container);
    auto view = slot->controller->view();
    // Off the stage during a change, the view waits for initCurrentScene and keeps its own state
    // until then. In a container that is on the stage it starts at once.
    if (screens->changePending && !view->stage()) {
        slot->ownState = state;
        return view;
    }

    slot->start(state);
    // Initialising may already have removed the view, which then must not be brought in.
    if (slot->phase == ControllerSlot::Phase::Started)
        screens->transitions().transitionViewIn(slot->controller->id(), currentSceneID(), view);
    return view;
}

void ViewManager::removeView(const DisplayObject* view) {
    screens->removeSlot(screens->findSlot([&](auto& slot) { return slot.controller->view().get() == view; }));
}

void ViewManager::removeViewByID(const std::string& viewID) {
    // An unknown ID gives null, which matches no slot, so nothing happens.
    removeController(getController(viewID));
}

std::shared_ptr<IController> ViewManager::addController(const std::string& viewID, const Value& entry,
                                                        DisplayObjectContainer* container) {
    const auto slot = screens->addSlot(viewID, entry, container);
    // Nothing here will start it on a scene that is already shown, so its caller does.
    if (!screens->changePending)
        slot->phase = ControllerSlot::Phase::Started;
    return slot->controller;
}

void ViewManager::removeController(const std::shared_ptr<IController>& controller) {
    screens->removeSlot(screens->findSlot([&](auto& slot) { return slot.controller == controller; }));
}

std::shared_ptr<IController> ViewManager::getController(const std::string& viewID) {
    // With duplicate IDs the one added first is found.
    const auto slot = screens->findSlot([&](auto& slot) { return slot.controller->id() == viewID; });
    return slot ? slot->controller : nullptr;
}

bool ViewManager::sceneExists(const std::string& sceneID) {
    return !getSceneSetup(sceneID).isNull();
}

Value ViewManager::getSceneSetup(const std::string& sceneID) {
    return ConfigurationManager::getValue({"view", "scenes", sceneID});
}

Value ViewManager::getViewSetup(const std::string& viewID) {
    return ConfigurationManager::getValue({"view", "views", viewID});
}

} // namespace kiv
