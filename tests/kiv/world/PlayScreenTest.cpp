/*
 * Runs whole levels through the play screen and checks what reaches the stage: layer order,
 * pausing, leaving a level in mid-update, handing the draw context on, and parallax backgrounds.
 * The tests build a level from a setup, advance it with `step`, then read pixels, GPU counts or
 * the probes' journal. Tests that read pixels ask `withArtwork` for drawing; those that only count
 * leave it off. The journal is shared by the whole program, so a test empties it before the part
 * it wants to observe.
 */
#include "kiv/game/backgrounds/ColorBackground.h"
#include "kiv/game/backgrounds/ParallaxBackground.h"
#include "kiv/game/cameras/EasedTrackingCamera.h"
#include "kiv/game/effects/AnimationEffect.h"
#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/events/TimeEvent.h"
#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/graphics/SpriteGraphic.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/behaviors/input/LevelInputBehavior.h"
#include "kiv/game/views/PlayViewBase.h"
#include "kiv/mvc/ViewManager.h"
#include "kiv/world/Probes.h"
#include "support/Allocations.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

namespace kiv::probes {
namespace {

// Written as `getPixel` returns them, 0xRRGGBB. A spot that nothing covers reads 0, which the
// tiling test relies on.
constexpr unsigned SKY = 0x99CC66;
constexpr unsigned RED = 0xFF0000;
constexpr unsigned BLUE = 0x0000FF;
constexpr unsigned YELLOW = 0xFFFF00;

// Adds the picture to the caller's settings, so callers give only placement and tiling. The
// picture is a 64 × 32 tile, its left half blue and its right half yellow; the pixel positions in
// these tests follow from that.
BackgroundSetup stripes(ValueMap configuration) {
    configuration.set("graphicResourceID", STRIPES);
    return {typeOf<ParallaxBackground>(), std::move(configuration)};
}

/// A sky, a band of stripes across the middle, a hero before them and one picture before everything.
TestLevelSetup meadow() {
    const auto showing = [](const Type* type, const char* resourceID) {
        return std::vector<GraphicSetup>{
            {.id = "graphic", .type = type, .configuration = ValueMap{{"resourceID", resourceID}}}};
    };
    // The hero stands in the middle of the 700 × 700 stage, so the tracking camera begins with its
    // view at 0, 0 and world and screen positions agree.
    return {
        .level = {.bounds = {-5000, -5000, 10000, 10000},
                  .camera = CameraSetup(typeOf<EasedTrackingCamera>(), ValueMap{{"objectID", "hero"}}),
                  .behaviors = {{"input", typeOf<LevelInputBehavior>()}},
                  .objects = {{"hero", "square", stateAt({350, 350})}, {{}, "blinker", stateAt({100, 100})}},
                  .backgrounds = {{typeOf<ColorBackground>(), ValueMap{{"color", SKY}}},
                                  stripes({{"offset", Point{0, 334}}, {"repeatX", true}})},
                  .foregrounds = {stripes({{"offset", Point{350, 350}}})}},
        .objects = {{"square", 1, 0, {}, showing(typeOf<SpriteGraphic>(), RED_SQUARE)},
                    {"blinker", 2, 0, {}, showing(typeOf<AnimationGraphic>(), FOUR_BLINKS)}},
        .effects = {{"puff", typeOf<AnimationEffect>(), 3, ValueMap{{"resourceID", FOUR_BLINKS}}}},
    };
}

// Compares the pixels in sequence and not the width and height, so it is meant for screenshots of
// one stage size.
bool showTheSame(const BitmapData& first, const BitmapData& second) {
    return std::ranges::equal(first.pixels(), second.pixels());
}

TEST(PlayScreen, DrawsALevelInLayersAndIdenticallyAfterAResizeOrAContextLoss) {
    TestLevel game(meadow(), withArtwork(true));
    game.createEffect("puff", {200, 200});
    game.step();
    // Pausing stops the animations, so a later difference could only come from drawing again.
    game.levelModel().setPaused(true);
    const auto before = game.screenshot();
    EXPECT_EQ(before->getPixel(10, 10), SKY);
    EXPECT_EQ(before->getPixel(335, 345), BLUE);
    EXPECT_EQ(before->getPixel(345, 345), RED);
    // The band's tiles start at multiples of 64, so at x = 355 it would show 355 - 320 = 35, which
    // is yellow. Blue therefore proves that the foreground, whose own tile starts at 350, lies on
    // top.
    EXPECT_EQ(before->getPixel(355, 355), BLUE);
    EXPECT_EQ(before->getPixel(200, 200), 0xFFFFFFU);

    game.resize(490, 350);
    game.step();
    // The height halves, so the zoom is 0.5 and 490 pixels show 980 units around the hero: 350 -
    // 490 = -140. Pixel 242, 172 then shows world 242 * 2 - 140 = 344 and 172 * 2 = 344, inside
    // the square.
    EXPECT_EQ(game.camera().viewPort(), (Rectangle{-140, 0, 980, 700}));
    EXPECT_EQ(game.pixel(242, 172), RED) << "drawn again at half the size, although paused";

    game.resize(700, 700);
    game.step();
    EXPECT_TRUE(showTheSame(*game.screenshot(), *before));

    game.loseContext();
    game.step();
    EXPECT_TRUE(showTheSame(*game.screenshot(), *before));
}

TEST(PlayScreen, KeepsTheLastFrameUpWhileTheLevelIsPaused) {
    TestLevel game(meadow(), withArtwork(true));
    game.step(2);
    const auto playing = game.screenshot();
    const auto hero = game.scene().getObject("hero");
    hero->setX(hero->x() + 30);
    game.step();
    const auto shown = game.screenshot();
    ASSERT_FALSE(showTheSame(*shown, *playing)) << "she has moved on, so an older frame shows apart";

    game.levelModel().setPaused(true);
    game.step(3);
    EXPECT_TRUE(showTheSame(*game.screenshot(), *shown));
}

// The two steps before the count let the level create what it needs first. The removal is inside
// the counted part, so taking an object out must not allocate either.
TEST(PlayScreen, AllocatesNothingInFramesThatCreateNothing) {
    TestLevel game(meadow(), withArtwork());
    const auto hero = game.scene().getObject("hero");
    const auto extra = game.create("square", {300, 300});
    game.createEffect("puff", {200, 200});
    game.step(2);

    EXPECT_EQ(allocationsOf([&] {
                  game.scene().removeObject(*extra);
                  for (int frame = 0; frame < 60; ++frame) {
                      hero->setX(hero->x() + 2);
                      hero->setRotation(frame * 0.1);
                      game.step();
                  }
              }),
              0U);
    // Shows that the counted frames did real work: the hero walked 120 units to the right, the
    // camera followed from 0, and something was drawn.
    EXPECT_GT(game.camera().viewPort().x, 0);
    EXPECT_GT(game.drawCalls(), 0);
}

TEST(PlayScreen, NeitherUpdatesNorDrawsWhilePaused) {
    TestLevel game({.objects = {{"box", 0, 0, {}, {{"box", typeOf<GraphicProbe>()}}}}});
    game.create("box");
    takeJournal();

    game.levelModel().setPaused(true);
    game.step(3);
    EXPECT_EQ(takeJournal(), Lines{});
    game.levelModel().setPaused(false);
    game.step();
    EXPECT_EQ(takeJournal(), (Lines{"box update", "box draw"}));
}

// Each hook loads another level from a different point of a frame. The old level must then stop at
// once: one more update or draw of `b` or its box would add a line to the journal.
TEST(PlayScreen, MayBeLeftFromAnywhereInsideAnUpdate) {
    using Leave = std::function<void()>;
    using Hook = std::function<Subscription(TestLevel&, const Leave&)>;
    // `leave` refers to a temporary that ends with the call of the hook, so the handler has to
    // keep a copy.
    const auto onEvent = [](EventDispatcher& source, auto type, const Leave& leave) {
        return source.subscribe(type, [leave](auto&) { leave(); });
    };
    const auto onUpdateOf = [](auto& probe, const Leave& leave) {
        probe.onUpdate = leave;
        return Subscription();
    };
    const std::pair<const char*, Hook> hooks[] = {
        {"before", [&](TestLevel& game,
                       const Leave& leave) { return onEvent(game.level(), TimeEvent::UPDATING, leave); }},
        {"rule",
         [&](TestLevel& game, const Leave& leave) {
             return onUpdateOf(*game.level().getBehaviorByType<LevelProbe>(), leave);
         }},
        {"object",
         [&](TestLevel& game, const Leave& leave) {
             return onUpdateOf(probeOf(game.scene().getObject("a")), leave);
         }},
        {"removal",
         [&](TestLevel& game, const Leave& leave) {
             // The removal is only queued here and carried out in the step. The event comes before
             // `a` is deactivated, so leaving from it must still stop and dispose `a` exactly
             // once.
             const auto object = game.scene().getObject("a");
             game.scene().removeObject(*object);
             return onEvent(*object, SceneGraphObjectEvent::REMOVED_FROM_SCENE_GRAPH, leave);
         }},
        {"after", [&](TestLevel& game,
                      const Leave& leave) { return onEvent(game.level(), TimeEvent::UPDATE, leave); }},
    };

    for (const auto& [where, hook] : hooks) {
        SCOPED_TRACE(where);
        TestLevel game({
            .level = {.behaviors = {{"rule", typeOf<LevelProbe>()}, {"input", typeOf<LevelInputBehavior>()}},
                      .objects = {{"a", "a"}, {"b", "b"}}},
            .objects = {probedType("a"),
                        {"b", 0, 0, {{"b", typeOf<ObjectProbe>()}}, {{"box", typeOf<GraphicProbe>()}}}},
            .otherLevels = {{.id = "next"}},
        });
        const std::weak_ptr<Level> left = game.levelModel().currentLevel();
        const auto listener = hook(game, [&] {
            // Drops what was written before the level was left, so the journal holds only what
            // follows.
            takeJournal();
            game.load("next");
        });

        game.step(2);
        EXPECT_THAT(takeJournal(),
                    testing::UnorderedElementsAre("a deactivate", "b deactivate", "a dispose", "b dispose",
                                                  "rule deactivate", "rule dispose"));
        EXPECT_EQ(game.level().id(), "next");
        // Nothing may keep the old level alive, neither the update it was left from nor a
        // listener.
        EXPECT_TRUE(left.expired());
    }
}

/// Listens to the draw context and never stops.
class CarelessLayer final : public IBackground, public IDisposable {
public:
    void onResize() { journal.emplace_back("resized"); }
    void dispose() override {}
    void update(double) override {}
    void draw(DrawContext3D&, const Matrix&, const OptionalColorTransform&) override {}
};

// Whoever takes the context owns it, so unloading the level must not dispose it, and the test does
// so at the end. Unloading must also remove the listener that the layer leaves behind, and give up
// the level's renderers so that one collection frees them.
TEST(PlayScreen, LeavesADrawContextThatWasTakenUsableAndFreeOfTheLevel) {
    TestLevel game(meadow(), withArtwork());
    const auto layer = std::make_shared<CarelessLayer>();
    game.scene().addForeground(layer);
    game.createEffect("puff");
    const auto context = game.playView().takeDrawContext();
    context->addEventListener(Event::RESIZE, layer.get(), &CarelessLayer::onResize);

    game.unload();
    EXPECT_FALSE(context->hasEventListener(Event::RESIZE));
    EXPECT_TRUE(context->acquireSpriteRenderer(RED_SQUARE));
    context->garbageCollect();
    for (const char* id : {RED_SQUARE, STRIPES, FOUR_BLINKS})
        EXPECT_EQ(context->getRenderer(id), nullptr) << id;
    context->dispose();
}

// Takes over a context from the scene's state instead of creating one. It collects only after
// `INIT` has gone out, and the test below expects the square's renderer to outlive that.
class AdoptingView final : public PlayViewBase {
    void initDrawContext(const Value& state) override {
        setDrawContext(state.get<std::shared_ptr<DrawContext3D>>("drawContext"));
        dispatchEvent(Event(Event::INIT));
        drawContext()->garbageCollect();
    }
};

TEST(PlayScreen, GoesOnWithTheRenderersOfADrawContextThatIsHandedOn) {
    TestLevel game(meadow(), withArtwork(true));
    const auto context = game.playView().takeDrawContext();
    // Kept as a bare pointer, so the test itself does not hold the renderer through the
    // collection.
    const IRenderer* renderer = context->acquireSpriteRenderer(RED_SQUARE).get();

    ViewManager::getViewSetup("play").set("type", typeOf<AdoptingView>());
    ViewManager::loadScene("play", ValueMap{{"levelID", "test"}, {"drawContext", context}});
    EXPECT_EQ(game.scene().drawContext(), context);
    EXPECT_EQ(context->acquireSpriteRenderer(RED_SQUARE).get(), renderer);

    game.resize(350, 350);
    game.step();
    EXPECT_EQ(game.camera().zoom(), 0.5);
    EXPECT_EQ(game.pixel(172, 172), RED);
}

TEST(ParallaxBackground, DriftsByItsFactorAndTilesFromThere) {
    TestLevel game({}, withArtwork(true));
    // The corner appears at (1 - parallax) * (offset - view). With offset 100, 50 and view -200,
    // -350 the difference is 300, 400, so factors of 0.5 and 0.25 give 150 and 300. The tiled case
    // looks two tiles further left and three further down.
    const struct {
        Point parallax;
        bool repeats;
        Point cornerOnScreen;
    } cases[] = {{{0, 0}, false, {300, 400}},
                 {{1, 1}, false, {0, 0}},
                 {{0.5, 0.25}, false, {150, 300}},
                 {{0.5, 0}, true, {150 - 2 * 64, 400 + 3 * 32}}};
    game.camera().setViewPortPosition({-200, -350});

    for (const auto& [parallax, repeats, corner] : cases) {
        game.scene().clear();
        game.scene().createBackground(stripes({{"offset", Point{100, 50}},
                                               {"parallax", parallax},
                                               {"repeatX", repeats},
                                               {"repeatY", repeats}}));
        game.step();
        const auto screen = game.screenshot();
        const auto colorAt = [&, corner = corner](int x) {
            return screen->getPixel(toInt32(corner.x) + x, toInt32(corner.y) + 2);
        };
        EXPECT_EQ((std::array{colorAt(2), colorAt(30), colorAt(34), colorAt(66)}),
                  (std::array{BLUE, BLUE, YELLOW, repeats ? BLUE : 0}))
            << parallax.x << ", " << parallax.y;
    }
}

// The picture reaches from 0 to 64, so a view at 64 still touches it and keeps it, while at 65 a
// collection may free it. Coming back must load it again.
TEST(ParallaxBackground, LetsItsPictureBeCollectedWhileOutOfView) {
    TestLevel game({.level = {.backgrounds = {stripes({})}}}, withArtwork());
    const auto resourcesAt = [&](double viewX) {
        game.camera().setViewPortPosition({viewX, 0});
        game.step();
        game.scene().drawContext()->garbageCollect();
        return game.gpuResourceCount();
    };

    const int inView = resourcesAt(0);
    EXPECT_EQ(resourcesAt(64), inView) << "touching the edge";
    EXPECT_LT(resourcesAt(65), inView);
    EXPECT_EQ(resourcesAt(0), inView);

    const BackgroundSetup missing(typeOf<ParallaxBackground>(), ValueMap{{"graphicResourceID", "Nothing"}});
    EXPECT_EQ(errorOf([&] { game.scene().createBackground(missing); }), "Graphic not found: Nothing");
}

} // namespace
} // namespace kiv::probes
