/*
 * Drives the view manager through scene changes, added and removed views, fades and shutdown, and
 * checks the order in which things happen. The views, one controller and one scene class defined
 * here append to the global `steps`, which the tests compare after a given number of frames.
 * `start()` builds an application from a fixed set of scenes and views, so that the tests differ
 * mainly in the transition table they pass. `steps` and `onStart` outlive a test, and `start()`
 * empties both.
 */
#include "kiv/mvc/ViewManager.h"

#include "kiv/mvc/Controller.h"
#include "kiv/mvc/Scene.h"
#include "kiv/mvc/View.h"
#include "kiv/support/TestApplication.h"
#include "kiv/ui/transitions/AlphaFadeTransition.h"
#include "kiv/ui/transitions/TransitionEvent.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

namespace kiv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A quarter of a second is 16 steps, and the transition ends in the frame after those.
constexpr int FADE_FRAMES = 17;

std::vector<std::string> steps;
std::map<std::string, std::function<void()>> onStart;

std::vector<std::string> takeSteps() {
    return std::exchange(steps, {});
}

// The configured name is what the log shows, so `configure` has to run before the other calls.
struct LoggingView : View, IDisposable {
    void configure(const Value& configuration) override {
        View::configure(configuration);
        setName(configuration.get<std::string>("name"));
    }
    void initialize(const Value& given) override {
        state = given;
        // A view started before it is on the stage logs a different text, which makes the
        // comparison of steps fail.
        steps.push_back(name() + (stage() ? " started" : " started off the stage"));
        // The entry leaves the map before it runs, so an action serves one start only and may
        // itself change `onStart`.
        if (const auto action = onStart.extract(name()))
            action.mapped()();
    }
    void deinitialize() override {
        steps.push_back(name() + " stopped");
        View::deinitialize();
    }
    void dispose() override { steps.push_back(name() + " disposed"); }

    Value state;
};

/// Removes its own view from inside a frame handler, and goes on using itself.
struct FleetingController : Controller {
    using Controller::Controller;

    void initialize(const Value& state) override {
        Controller::initialize(state);
        view()->addEventListener(Event::ENTER_FRAME, this, &FleetingController::onEnterFrame);
    }
    // The removal disposes of the view in the middle of this call, yet `id()` is read afterwards.
    // The controller therefore has to stay alive until its handler returns.
    void onEnterFrame() {
        ViewManager::removeView(view());
        steps.push_back(id() + " left its handler");
    }
};

struct DisposableScene : Scene, IConfigurable, IDisposable {
    using Scene::Scene;
    void configure(const Value& configuration) override { setX(configuration.get<double>("x")); }
    void dispose() override { steps.push_back("scene " + id() + " disposed"); }
};

Value fade(double duration = 0.25) {
    return ValueMap{{"type", typeOf<AlphaFadeTransition>()},
                    {"configuration", ValueMap{{"duration", duration}}}};
}

// Scenes and single views get the same pair of fades. With `simultaneous` false, the new scene
// waits until the old one has faded out.
Value fades(bool simultaneous = false) {
    const Value both =
        ValueMap{{"inTransition", fade()}, {"outTransition", fade()}, {"simultaneous", simultaneous}};
    return ValueMap{{"sceneDefaults", both}, {"viewDefaults", both}};
}

class ViewManagerTest : public testing::Test {
protected:
    void start(const Value& transitions) {
        // `untyped` has an entry but no type, and below `empty` is a scene with no views. Both are
        // there for the error messages.
        const Value views = ValueMap{{"untyped", ValueMap{}}};
        for (const char* id : {"title", "world", "hud", "pause", "map", "toast"})
            views.set(id, ValueMap{{"type", typeOf<LoggingView>()},
                                   {"configuration", ValueMap{{"name", id}, {"x", 10}}}});
        views["toast"].set("controllerType", typeOf<FleetingController>());

        const auto sceneOf = [](const ValueArray& viewIDs) { return ValueMap{{"views", viewIDs}}; };
        const Value scenes = ValueMap{{"start", sceneOf({"title"})},
                                      {"play", sceneOf({"world", "hud"})},
                                      {"atlas", sceneOf({"map"})},
                                      {"special", sceneOf({"map"})},
                                      {"empty", sceneOf({})}};
        scenes["special"].set("type", typeOf<DisposableScene>());
        scenes["special"].set("configuration", ValueMap{{"x", 3}});

        app.reset();
        // Old actions have to go before the application starts, because its first scene already
        // starts a view.
        onStart.clear();
        app.emplace(ValueMap{{"view", ValueMap{{"defaultSceneID", "start"},
                                               {"scenes", scenes},
                                               {"views", views},
                                               {"transitions", transitions}}}});
        // Drops the start of `title`, and whatever the shutdown of a previous application logged,
        // so a test sees only the steps it causes.
        steps.clear();
    }

    // Works for a view that runs or still waits to start. Once a view is being removed its
    // controller can no longer be looked up, so a test that needs the view later has to keep the
    // pointer.
    static std::shared_ptr<LoggingView> viewOf(const std::string& id) {
        return as<LoggingView>(ViewManager::getController(id)->view());
    }

    std::optional<TestApplication> app;
};

TEST_F(ViewManagerTest, FadesTheOldSceneOutBeforeTheNewOneStarts) {
    start(fades());
    const auto oldScene = ViewManager::currentScene();
    EXPECT_EQ(oldScene->alpha(), 1) << "the first scene takes no default fade";

    ViewManager::loadScene("play", ValueMap{{"levelID", "secret"}});
    EXPECT_EQ(ViewManager::getController("title"), nullptr);
    // After 16 frames the old scene is invisible but not yet disposed of; that happens in the
    // 17th.
    app->step(FADE_FRAMES - 1);
    EXPECT_THAT(takeSteps(), ElementsAre("title stopped"));
    EXPECT_EQ(oldScene->alpha(), 0);

    std::vector<std::string> heard;
    // `hud` can be subscribed to although it has not started: the controllers of the new scene
    // exist while the old one is still fading.
    const auto listen = [&](auto type) {
        return viewOf("hud")->subscribe(type, [&](auto& event) { heard.emplace_back(event.type()); });
    };
    const Subscription subscriptions[] = {listen(TransitionEvent::STARTED),
                                          listen(TransitionEvent::COMPLETE)};

    app->step();
    EXPECT_THAT(takeSteps(), ElementsAre("title disposed", "world started", "hud started"));
    EXPECT_THAT(app->sceneContainer().children(), ElementsAre(ViewManager::currentScene()));
    // One frame is 1/60 of a second, and 1/60 of a fade of 0.25 seconds is 4/60.
    EXPECT_NEAR(ViewManager::currentScene()->alpha(), 4.0 / 60, 1e-9) << "stepped in the frame of its start";
    // The manager adds the previous scene to the state passed to `loadScene`.
    EXPECT_EQ(viewOf("hud")->state, Value(ValueMap{{"previousScene", oldScene}, {"levelID", "secret"}}));
    EXPECT_EQ(viewOf("hud")->x(), 10);

    // The frame that started the fade was its first step, so 15 more make 16, and the next one
    // completes it.
    app->step(FADE_FRAMES - 2);
    EXPECT_THAT(heard, ElementsAre("transitionStarted"));
    app->step();
    EXPECT_THAT(heard, ElementsAre("transitionStarted", "transtionComplete"));
    EXPECT_FALSE(app->root().hasEventListener(Event::ENTER_FRAME));
}

TEST_F(ViewManagerTest, TheTableDecidesHowMuchOfASceneChangeHappensAtOnce) {
    // Puts a rule for the change from `start` to `atlas` on top of defaults that run both fades at
    // once.
    const auto withPair = [](ValueMap pair) {
        pair.set("outScene", "start");
        pair.set("inScene", "atlas");
        const Value table = fades(true);
        table.set("scenes", ValueArray{pair});
        return table;
    };
    // These are the steps taken inside `loadScene`, before any frame. A pair with its own out fade
    // does not inherit `simultaneous` from the defaults, so `map` has to wait. A pair that only
    // switches off the in fade still gets the default out fade, and with it the simultaneous
    // start. A null is not the same as a missing entry: it means no transition.
    const std::pair<Value, std::vector<std::string>> cases[] = {
        {{}, {"title stopped", "title disposed", "map started"}},
        {fades(true), {"title stopped", "map started"}},
        {withPair({{"outTransition", fade()}}), {"title stopped"}},
        {withPair({{"outTransition", nullptr}}), {"title stopped", "title disposed", "map started"}},
        {withPair({{"inTransition", nullptr}}), {"title stopped", "map started"}},
    };
    for (const auto& [table, expected] : cases) {
        start(table);
        ViewManager::loadScene("atlas");
        EXPECT_EQ(steps, expected) << table.toString();
        app->step(FADE_FRAMES);
        // After the fade every table has led to the same three steps, though not in the same
        // order.
        EXPECT_THAT(steps, testing::UnorderedElementsAre("title stopped", "title disposed", "map started"));
    }
}

TEST_F(ViewManagerTest, AViewTakesItsSceneRuleThenItsOwnRuleThenTheDefault) {
    const Value table = fades();
    // Scene changes now happen at once, so no frames are needed between `loadScene` and the next
    // view.
    table.set("sceneDefaults", nullptr);
    table.set("views", ValueArray{ValueMap{{"view", "pause"}, {"scene", "play"}, {"inTransition", fade(1)}},
                                  ValueMap{{"view", "pause"}, {"inTransition", fade(0.5)}},
                                  ValueMap{{"view", "map"}, {"outTransition", nullptr}}});
    start(table);
    // The alpha after one frame tells which rule was used: 1/60 for one second, 2/60 for half a
    // second, 4/60 for the default quarter.
    const auto alphaAfterOneFrame = [&](const char* id) {
        const auto view = ViewManager::addView(id);
        app->step();
        return view->alpha();
    };
    EXPECT_NEAR(alphaAfterOneFrame("pause"), 2.0 / 60, 1e-9);
    ViewManager::loadScene("play");
    EXPECT_NEAR(alphaAfterOneFrame("pause"), 1.0 / 60, 1e-9);
    EXPECT_NEAR(alphaAfterOneFrame("map"), 4.0 / 60, 1e-9);

    steps.clear();
    // The rule for `map` has a null out transition, so it is disposed of at once, although its
    // missing in transition came from the default.
    ViewManager::removeViewByID("map");
    EXPECT_THAT(steps, ElementsAre("map stopped", "map disposed"));
}

TEST_F(ViewManagerTest, ARemovedViewStopsAtOnceAndIsDisposedAfterItsFadeOrByASceneChange) {
    start(fades());
    const auto pause = ViewManager::addView("pause", ValueMap{{"reason", 1}});
    EXPECT_EQ(viewOf("pause")->state, Value(ValueMap{{"reason", 1}}));
    app->step(4);
    ViewManager::removeView(pause);
    // The second call finds the view already on its way out and must neither stop it again nor
    // restart its fade.
    ViewManager::removeView(pause);
    app->step(FADE_FRAMES - 1);
    EXPECT_THAT(takeSteps(), ElementsAre("pause started", "pause stopped"));
    EXPECT_EQ(pause->alpha(), 0);
    app->step();
    EXPECT_THAT(takeSteps(), ElementsAre("pause disposed"));
    EXPECT_EQ(pause->parent(), nullptr);

    // `map` is still fading when the scene changes, and the change disposes of it without waiting
    // for the fade.
    ViewManager::removeView(ViewManager::addView("map"));
    ViewManager::loadScene("play");
    EXPECT_THAT(steps, ElementsAre("map started", "map stopped", "title stopped", "map disposed"));
}

TEST_F(ViewManagerTest, AControllerMayRemoveItselfInsideItsOwnHandler) {
    start({});
    ViewManager::addView("toast");
    const std::weak_ptr<IController> controller = ViewManager::getController("toast");
    // The second frame would log more steps if the handler were still subscribed.
    app->step(2);
    EXPECT_THAT(steps,
                ElementsAre("toast started", "toast stopped", "toast disposed", "toast left its handler"));
    EXPECT_TRUE(controller.expired());
}

TEST_F(ViewManagerTest, RequestsDuringASceneChangeStartAndStopEachControllerOnce) {
    start(fades());
    ViewManager::loadScene("play");
    app->step(3);
    ViewManager::addView("pause", "own state");
    const auto pause = viewOf("pause");
    // `hud` has not started yet, so it is disposed of at once without being stopped.
    ViewManager::removeViewByID("hud");
    EXPECT_THAT(takeSteps(), ElementsAre("title stopped", "hud disposed"));

    // The first change is still under way. It is finished first, so `world` and `pause` start and
    // are stopped straight away before `map` gets its turn.
    ViewManager::loadScene("atlas");
    app->step(2 * FADE_FRAMES);
    EXPECT_THAT(steps, ElementsAre("title disposed", "world started", "pause started", "world stopped",
                                   "pause stopped", "world disposed", "pause disposed", "map started"));
    // A view added by hand keeps exactly the state it was given; the state of the scene is not
    // mixed in.
    EXPECT_EQ(pause->state, Value("own state"));
    EXPECT_THAT(app->sceneContainer().children(), ElementsAre(ViewManager::currentScene()));
}

TEST_F(ViewManagerTest, AControllerMayLoadTheNextSceneAsItStarts) {
    for (const Value& table : {fades(), fades(true), Value()}) {
        start(table);
        // Has to follow `start()`, which clears the actions. `world` starts before `hud`, so `hud`
        // is disposed of without ever starting.
        onStart["world"] = [] { ViewManager::loadScene("atlas"); };
        ViewManager::loadScene("play");
        app->step(3 * FADE_FRAMES);

        EXPECT_THAT(steps, testing::UnorderedElementsAre("title stopped", "title disposed", "world started",
                                                         "world stopped", "world disposed", "hud disposed",
                                                         "map started"));
        EXPECT_THAT(app->sceneContainer().children(), ElementsAre(ViewManager::currentScene()));
        EXPECT_EQ(ViewManager::currentScene()->alpha(), 1);
    }
}

TEST_F(ViewManagerTest, ShuttingDownDuringASceneChangeDisposesBothScenesAndStartsNeither) {
    start(fades());
    ViewManager::loadScene("atlas");
    app.reset();
    // `map` was created for the new scene but was still waiting, so it is disposed of with no
    // start and no stop.
    EXPECT_THAT(steps, ElementsAre("title stopped", "title disposed", "map disposed"));
}

TEST_F(ViewManagerTest, ASceneOfItsOwnClassIsConfiguredAndDisposesItself) {
    start({});
    ViewManager::loadScene("special");
    EXPECT_EQ(ViewManager::currentScene()->x(), 3);
    steps.clear();
    ViewManager::loadScene("start");
    // There is no `map disposed` here: a scene with its own `dispose` is called in place of its
    // views.
    EXPECT_THAT(steps, ElementsAre("map stopped", "scene special disposed", "title started"));
}

TEST_F(ViewManagerTest, ClearingTheSceneStopsItsViewsAndReleasesTheirFocus) {
    start(fades());
    const auto control = std::make_shared<Sprite>();
    viewOf("title")->addChild(control);
    app->stage().setFocus(control);
    // The qualified call goes past the logging override, so the log keeps the single stop that
    // `clearScene()` causes. Focus is released even though a child of the view holds it, not the
    // view itself.
    viewOf("title")->View::deinitialize();
    EXPECT_EQ(app->stage().focus(), nullptr);

    ViewManager::clearScene();
    // Clearing empties the container at once without a fade, and the scene ID stays as it was.
    EXPECT_THAT(steps, ElementsAre("title stopped"));
    EXPECT_THAT(app->sceneContainer().children(), IsEmpty());
    EXPECT_EQ(ViewManager::currentSceneID(), "start");
}

TEST_F(ViewManagerTest, NamesWhatTheTablesLack) {
    start({});
    EXPECT_EQ(errorOf([] { ViewManager::addView("shop"); }), "View data not found: shop");
    EXPECT_EQ(errorOf([] { ViewManager::addView("untyped"); }), "View type not set: untyped");
    EXPECT_EQ(errorOf([] { ViewManager::loadScene("shop"); }), "Scene data not found: shop");
    EXPECT_EQ(errorOf([] { ViewManager::loadScene("empty"); }), "No views found for scene: empty");
}

} // namespace
} // namespace kiv
