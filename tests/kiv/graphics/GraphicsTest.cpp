/*
 * Takes the kinds of graphic through their life: made from a configuration, updated, drawn into a
 * context, and judged by frames, bounds, draw calls or pixels. Graphics hold renderers of the
 * shared context until they are deinitialized; on a resize they get new ones and keep their place,
 * but lose frames or points set from outside. The expected strings and colours rest on LIGHTS
 * having four frames, with green, blue and white as 1 to 3, and SCENE having three.
 */
#include "platform/display/Graphics.h"
#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/graphics/AnimationSetGraphic.h"
#include "kiv/game/graphics/GraphicPolygonGraphic.h"
#include "kiv/game/graphics/PolygonGraphic.h"
#include "kiv/game/graphics/ShapeGraphic.h"
#include "kiv/game/graphics/SpriteGraphic.h"
#include "kiv/game/graphics/SpriteSeriesGraphic.h"
#include "kiv/game/graphics/StaticColorPolygonGraphic.h"
#include "kiv/game/graphics/StreamingAnimationGraphic.h"
#include "kiv/graphics/RenderingTest.h"
#include "kiv/resources/ResourceManager.h"
#include "platform/display/MovieClip.h"
#include "platform/gpu/GpuContext.h"
#include "support/Allocations.h"
#include "support/Errors.h"

namespace kiv {
namespace {

using GraphicKinds = RenderingTest;
using GraphicPixels = PixelTest;

constexpr double STEP = 1.0 / 60;

Value resource(const std::string& id) {
    return ValueMap{{"resourceID", id}};
}

Value animationSet(const std::string& first, const std::string& second, bool loop = false) {
    return ValueMap{{"resources", ValueMap{{"first", first}, {"second", second}}}, {"loop", loop}};
}

TEST_F(GraphicKinds, StateRoundTripsAndMissingKeysGiveDefaults) {
    const auto source = make<SpriteGraphic>({}, {3, 4});
    source->setVisible(false);
    source->setBlendMode("add");
    source->setColorTransform(ColorTransform{.redOffset = 100});

    const auto copy = make<SpriteGraphic>();
    copy->restoreState(source->getState());
    EXPECT_EQ(copy->getState(), source->getState());

    // Initializing again without deinitialize puts the position back to the configured one, here
    // (0, 0), but leaves visible as it was.
    copy->initialize();
    EXPECT_EQ(copy->position(), Point());
    EXPECT_FALSE(copy->visible());

    // An empty state resets more: the position to the configured (3, 4), visible to true and the
    // blend mode to normal. getState still writes the colorTransform key, with null for no tint.
    source->restoreState(ValueMap{});
    EXPECT_EQ(source->position(), (Point{3, 4}));
    EXPECT_TRUE(source->visible());
    EXPECT_EQ(source->blendMode(), "normal");
    EXPECT_TRUE(source->getState().has("colorTransform"));
    EXPECT_TRUE(source->getState()["colorTransform"].isNull());
}

TEST_F(GraphicKinds, BoundsApplyTheOffsetThenTheOwnTransformThenTheParent) {
    const auto sprite =
        make<SpriteGraphic>(ValueMap{{"resourceID", QUADRANTS}, {"offset", Point{5, 0}}}, {3, 4});
    EXPECT_EQ(sprite->getBounds(at(10, 20)), (Rectangle{18, 24, 20, 20}));
    // The shear adds y to x: with x from 8 to 28 and y from 4 to 24, the box runs from 8 + 4 = 12
    // to 28 + 24 = 52.
    EXPECT_EQ(sprite->getBounds({.c = 1}), (Rectangle{12, 4, 40, 20}));
    sprite->setScaleX(2);
    // The graphic's own scale also stretches the offset: 100 + 3 + 2 * 5 = 113.
    EXPECT_EQ(sprite->getBounds(at(100, 0)), (Rectangle{113, 4, 40, 20}));
}

TEST_F(GraphicKinds, AnAnimationStepsOncePerUpdateAndCompletesOneUpdateAfterItsLastFrame) {
    for (const bool loop : {true, false}) {
        const auto animation = make<AnimationGraphic>(ValueMap{{"resourceID", LIGHTS}, {"loop", loop}});
        std::string log;
        for (int update = 0; update < 5; ++update) {
            // The time passed does not matter here: the first update, with 0, moves on a frame
            // too.
            animation->update(STEP * update);
            log += std::to_string(animation->currentFrame()) + (animation->completed() ? "." : "");
        }
        // A dot marks completion. Frame 3 comes with the third update and completes with the
        // fourth, so it is shown for a full update.
        EXPECT_EQ(log, loop ? "12301" : "1233.3.");

        // A completed animation starts again at 0, while a looping one plays on from where it is.
        // stop rewinds to 0 and holds it there.
        animation->play();
        EXPECT_EQ(animation->currentFrame(), loop ? 1 : 0);
        animation->stop();
        animation->update(STEP);
        EXPECT_EQ(animation->currentFrame(), 0);
    }
}

TEST_F(GraphicKinds, AnAnimationSetStepsAtAnyRate) {
    // Whole steps move the frame and the fraction carries over: at -1.5 the steps are 1, 2, 1, 2,
    // 1, so from frame 3 it shows 2, 0, then 3 by wrapping, 1 and 0. Wrapping forwards lands on 0
    // and drops the overshoot: at 2.5, frame 2 plus 3 gives 0, not 1. A rate of 0 starts on the
    // last frame, like a negative one, and stays there without completing.
    const struct {
        double rate;
        bool loop;
        const char* frames;
    } cases[] = {{1, true, "12301"},     {0.5, true, "01122"},  {2.5, true, "20202"}, {1, false, "1233.3."},
                 {-1, false, "2100.0."}, {-1.5, true, "20310"}, {0, false, "33333"}};
    for (const auto& [rate, loop, frames] : cases) {
        const auto set = make<AnimationSetGraphic>(animationSet(SCENE, LIGHTS));
        set->setAnimation("second", loop, rate);
        std::string log;
        for (int update = 0; update < 5; ++update) {
            set->update(STEP);
            log += std::to_string(set->frameIndex()) + (set->completed() ? "." : "");
        }
        EXPECT_EQ(log, frames) << "at rate " << rate;
    }
}

TEST_F(GraphicKinds, AnAnimationSetKeepsItsPlaceForTheSameAnimationAnUnknownOneAndAResize) {
    const auto set = make<AnimationSetGraphic>(animationSet(LIGHTS, SCENE));
    set->setFrameIndex(2);
    set->setAnimation("first");
    // The failed call must leave the animation, its place and its loop flag alone; had it switched
    // to looping, the next update would still show 3, but the run would not complete.
    EXPECT_EQ(errorOf([&] { set->setAnimation("third", true); }), "Animation not found: third");
    set->update(STEP);
    EXPECT_TRUE(set->playing());

    set->setAnimation("first");
    context->resize(SIZE, SIZE, 2);
    EXPECT_EQ(set->frameIndex(), 3);
    EXPECT_TRUE(set->completed());
    EXPECT_FALSE(set->playing());

    set->setAnimation("first", false, -1);
    set->update(STEP);
    EXPECT_EQ(set->frameIndex(), 2);
}

TEST_F(GraphicKinds, AReusedGraphicReturnsToItsConfiguration) {
    const auto set = make<AnimationSetGraphic>(animationSet(LIGHTS, SCENE, true));
    set->setAnimation("second", false);
    set->deinitialize();
    set->initialize();
    EXPECT_EQ(set->currentAnimationID(), "first");
    EXPECT_TRUE(set->loop());

    const auto polygon = make<PolygonGraphic>(ValueMap{{"fillColor", RED}});
    polygon->setFillColor(BLUE);
    polygon->deinitialize();
    polygon->initialize();
    EXPECT_EQ(polygon->fillColor(), RED);
}

TEST_F(GraphicKinds, DeinitializedGraphicsHoldNothingAndIgnoreAResize) {
    std::shared_ptr<IGraphic> victim;
    // Subscribed before the victim, so it runs first: the victim is deinitialized while the resize
    // is being announced, and must not take a renderer again after that. A hold left over would
    // keep a sheet packed at the end.
    const auto earlierListener = context->subscribe(Event::RESIZE, [&](Event&) { victim->deinitialize(); });
    victim = make<SpriteGraphic>(resource(VEIL));
    const std::shared_ptr<IGraphic> graphics[] = {
        make<SpriteGraphic>(resource(QUADRANTS)), make<AnimationGraphic>(resource(LIGHTS)),
        make<SpriteSeriesGraphic>(resource(LIGHTS)), make<AnimationSetGraphic>(animationSet(LIGHTS, SCENE))};
    context->resize(SIZE, SIZE, 2);
    for (const auto& graphic : graphics)
        graphic->deinitialize();

    context->garbageCollect();
    EXPECT_EQ(context->spriteSheets().packedSheetCount(), 0);
}

TEST_F(GraphicKinds, PolygonBoundsCoverThePointsSinceTheLastClear) {
    const auto polygon = make<PolygonGraphic>({}, {100, 50});
    EXPECT_EQ(polygon->getBounds(), (Rectangle{100, 50, 0, 0}));
    // Two points make no triangle but still count: x from 5 to 15 and y from 5 to 20 give 10 by
    // 15, moved by (100, 50).
    polygon->addPolygon(std::vector<Point>{{5, 5}, {5, 20}});
    polygon->addPolygon(box(10, 10, 5, 5));
    EXPECT_EQ(polygon->getBounds(), (Rectangle{105, 55, 10, 15}));
    polygon->clear();
    polygon->addPolygon(box(10, 10, 5, 5));
    EXPECT_EQ(polygon->getBounds(), (Rectangle{110, 60, 5, 5}));
}

TEST_F(GraphicKinds, ASteadyFrameAllocatesNothing) {
    const auto rope = make<PolygonGraphic>(ValueMap{{"lineAlpha", 1}, {"lineThickness", 2}});
    const auto dress = make<GraphicPolygonGraphic>(ValueMap{{"fillGraphic", VEIL}});
    const auto flat = make<StaticColorPolygonGraphic>();
    const auto body = make<AnimationSetGraphic>(animationSet(LIGHTS, SCENE, true));
    const std::shared_ptr<IGraphic> graphics[] = {make<SpriteGraphic>(resource(QUADRANTS)),
                                                  rope,
                                                  dress,
                                                  flat,
                                                  body,
                                                  make<AnimationGraphic>(resource(LIGHTS)),
                                                  make<SpriteSeriesGraphic>(resource(LIGHTS))};
    // Held throughout, so that it stays registered.
    const auto tiles = context->acquireRepeatingSpriteRenderer(CENTRED);
    const auto points = box(0, 0, 10, 10);
    const auto refill = [&](auto& graphic) {
        graphic.clear();
        graphic.addPolygon(points);
    };

    const auto play = [&] {
        refill(*rope);
        refill(*dress);
        refill(*flat);
        body->setAnimation("first", true, 0.5);
        frame([&] {
            // Taken and given back again, as by a background that goes out of view.
            context->acquireRepeatingSpriteRenderer(CENTRED)->renderInBounds({0, 0, SIZE, SIZE}, {});
            for (const auto& graphic : graphics) {
                graphic->update(STEP);
                graphic->draw(*context, at(graphic->getBounds().x, 0));
                graphic->draw(*context, {}, ColorTransform{.redOffset = 9});
            }
        });
    };
    // The order matters: the first run fills buffers and caches, and proves that allocations are
    // counted at all; from the second on, a frame must need none.
    EXPECT_GT(allocationsOf(play), 0u);
    EXPECT_EQ(allocationsOf(play), 0u);
}

TEST_F(GraphicPixels, TheOwnTintAppliesBeforeTheParents) {
    const auto sprite = make<SpriteGraphic>();
    frame([&] { sprite->draw(*context); });
    EXPECT_EQ(app.drawCalls(), 0);

    sprite->setGraphicID(QUADRANTS);
    // Red is 0 at this pixel: (0 + 100) * 0.5 = 50, which is 0x32. With the parent's tint first it
    // would be 100, or 0x64.
    sprite->setColorTransform(ColorTransform{.redOffset = 100});
    frame([&] { sprite->draw(*context, {}, ColorTransform{.redMultiplier = 0.5}); });
    EXPECT_TRUE(shows({{15, 5, 0x32FF00}}));
}

TEST_F(GraphicPixels, ASeriesDrawsEachFrameUnderItsOwnTransform) {
    const auto series = make<SpriteSeriesGraphic>(resource(LIGHTS), {0, 10});
    // Scaled to 20 by 10 and then turned a quarter, the frame covers x 20 to 30 and y 10 to 30, so
    // (25, 27) is blue; turned first, it would end at y 20. Frames 0 and 1 share the series' own
    // place, and the later one, green, lies on top.
    series->setFrameTransform(2, 30, 0, PI / 2, 2, 1);
    series->setFrameTransform(3, 40, 0);

    frame([&] { series->draw(*context); });
    EXPECT_TRUE(shows({{5, 15, GREEN}, {25, 27, BLUE}, {15, 15, BLACK}, {45, 15, WHITE}}));
    EXPECT_EQ(series->getBounds(), (Rectangle{0, 10, 50, 20}));
}

TEST_F(GraphicPixels, AStreamShowsChangesToItsLiveClipAndStaysOnTheLastFrame) {
    // Bounds stay in units while pixels are 1.5 times as many: pixel 22 is unit 14.7, which is 4.7
    // from the stream's x of 10.
    context->resize(SIZE, SIZE, 1.5);
    const auto stream = make<StreamingAnimationGraphic>(resource(SCENE), {10, 0});
    EXPECT_EQ(stream->getBounds(), (Rectangle{10, 0, 30, 40}));
    stream->stop();
    stream->update(STEP);
    frame([&] { stream->draw(*context); });
    EXPECT_TRUE(shows({{22, 55, RED}}));

    stream->play();
    stream->update(STEP);
    EXPECT_FALSE(stream->completed());
    frame([&] { stream->draw(*context); });
    EXPECT_TRUE(shows({{22, 55, BLACK}, {3, 10, GREEN}, {22, 22, BLUE}}));

    stream->update(STEP);
    stream->update(STEP);
    // The live clip is drawn anew for the next frame, so the missing child shows even though the
    // stream has completed.
    stream->graphic()->removeChild(stream->graphic()->getChildByName("actor"));
    frame([&] { stream->draw(*context); });
    EXPECT_TRUE(shows({{22, 22, GREEN}}));
    EXPECT_EQ(stream->currentFrame(), 2);
    EXPECT_TRUE(stream->completed());
}

TEST_F(GraphicPixels, AShapeIsRedrawnAtTheContextsScale) {
    context->resize(SIZE, SIZE, 2);
    const auto shape = make<ShapeGraphic>({}, {10, 10});
    const auto drawBox = [&](const Rectangle& area) {
        shape->graphics().clear();
        shape->graphics().beginFill(RED);
        shape->graphics().drawRect(area.x, area.y, area.width, area.height);
        frame([&] { shape->draw(*context, {}, ColorTransform{.greenOffset = 255}); });
    };

    // At (10, 10) and scale 2 the box covers units 5 to 15, which are pixels 10 to 29. The next
    // box covers pixels 20 to 59 by 20 to 29, so nothing of the first may remain at (10, 10).
    drawBox({-5, -5, 10, 10});
    EXPECT_TRUE(shows({{10, 10, 0xFFFF00}, {29, 29, 0xFFFF00}, {30, 29, BLACK}}));
    drawBox({0, 0, 20, 5});
    EXPECT_TRUE(shows({{59, 29, 0xFFFF00}, {25, 31, BLACK}, {10, 10, BLACK}}));
    drawBox({});
    EXPECT_EQ(app.drawCalls(), 0);
}

TEST_F(GraphicPixels, ReplacedFramesShowUntilTheNextResize) {
    const auto clip = as<MovieClip>(ResourceManager::getGraphic(SCENE));
    clip->gotoAndStop(2);
    const std::vector bitmaps{std::make_shared<BitmapData>(4, 4, true, 0xFFFFFF00),
                              std::make_shared<BitmapData>(4, 4, true, 0xFF00FFFF)};
    const auto animation = make<AnimationGraphic>(resource(LIGHTS), {40, 0});
    // Each bitmap has its own offset: frame 1 starts at (42, 2), so (41, 1) stays black.
    animation->setFrames(bitmaps, std::vector<Point>{{0, 0}, {2, 2}});
    animation->update(STEP);
    const auto set = make<AnimationSetGraphic>(animationSet(LIGHTS, SCENE));
    // SCENE's three frames have no index 3, so replacing the animation moves the set back to 2.
    // After the resize LIGHTS therefore shows its blue frame 2 and not the white frame 3.
    set->setFrameIndex(3);
    set->setAnimationGraphic("first", *clip);
    const auto draw = [&] {
        animation->draw(*context);
        set->draw(*context);
    };

    frame(draw);
    EXPECT_TRUE(shows({{41, 1, BLACK}, {45, 5, 0x00FFFF}, {15, 7, GREEN}}));
    context->resize(SIZE, SIZE, 1);
    frame(draw);
    EXPECT_TRUE(shows({{45, 5, GREEN}, {5, 5, BLUE}, {15, 7, BLACK}}));
}

TEST_F(GraphicPixels, EveryKindComesBackTheSameAfterAResizeAndAfterALostContext) {
    std::vector<std::shared_ptr<IGraphic>> graphics{
        make<SpriteGraphic>(resource(QUADRANTS)),
        make<AnimationGraphic>(resource(LIGHTS), {20, 0}),
        make<AnimationSetGraphic>(animationSet(LIGHTS, SCENE), {30, 0}),
        make<SpriteSeriesGraphic>(resource(LIGHTS), {40, 0}),
        make<StreamingAnimationGraphic>(resource(SCENE), {10, 35}),
        make<SpriteGraphic>(ValueMap{{"graphic", ResourceManager::getGraphic(CENTRED)}}, {50, 50})};
    std::vector<Subscription> owners;
    // Polygon graphics drop their points on a resize and then announce it, so that the owner can
    // add them again. Points left over would draw the half-transparent VEIL polygon twice and
    // change its colour.
    const auto keepFilled = [&](auto graphic) {
        graphic->addPolygon(box(0, 0, 10, 10));
        owners.push_back(
            graphic->subscribe(Event::RESIZE, [=](Event&) { graphic->addPolygon(box(0, 0, 10, 10)); }));
        graphics.push_back(graphic);
    };
    keepFilled(make<PolygonGraphic>(ValueMap{{"fillColor", BLUE}}, {0, 25}));
    keepFilled(make<StaticColorPolygonGraphic>(ValueMap{{"fillColor", GREEN}}, {10, 25}));
    keepFilled(make<GraphicPolygonGraphic>(ValueMap{{"fillGraphic", VEIL}}, {20, 25}));
    const auto shape = make<ShapeGraphic>({}, {30, 25});
    shape->graphics().beginFill(WHITE);
    shape->graphics().drawRect(0, 0, 10, 10);
    graphics.push_back(shape);
    for (const auto& graphic : graphics)
        graphic->update(STEP);

    const auto picture = [&] {
        frame(
            [&] { std::ranges::for_each(graphics, [&](const auto& graphic) { graphic->draw(*context); }); });
        return context->context()->readPixels();
    };
    const auto first = picture();
    EXPECT_TRUE(
        shows({{5, 5, RED}, {25, 5, GREEN}, {35, 5, GREEN}, {45, 5, WHITE}, {15, 50, BLUE}, {45, 45, RED}}));
    EXPECT_TRUE(shows({{5, 30, BLUE}, {15, 30, GREEN}, {25, 30, 0x800000}, {35, 30, WHITE}}));

    context->resize(2 * SIZE, 2 * SIZE, 2);
    picture();
    EXPECT_TRUE(shows({{19, 0, RED}, {20, 0, GREEN}, {10, 60, BLUE}}))
        << "pictures stay sharp at a larger scale";
    // Going to scale 2 and back must give exactly the first pixels, so nothing drawn for the
    // larger scale may stay in use.
    context->resize(SIZE, SIZE, 1);
    EXPECT_TRUE(picture() == first);

    // The step brings the context back. No graphic is updated in between, so the animations must
    // also have kept their frames.
    app.loseContext();
    app.step();
    EXPECT_TRUE(picture() == first);
}

} // namespace
} // namespace kiv
