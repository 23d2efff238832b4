/*
 * Runs the stage inside a harness and checks what reaches the screen and what the stage keeps or
 * reports. The drawing tests ask for a harness with drawing on, put sprites or the test scene on
 * the stage, step frames and read pixels or counts of textures. The others need no picture: they
 * follow frame events, coming to and leaving the stage, and the offers of a new size. Since most
 * changes show after a step, the order of change, step and check matters throughout.
 */
#include "harness/Harness.h"
#include "platform/display/Fixtures.h"
#include "support/Allocations.h"

#include <gmock/gmock.h>

using namespace platform;
using testing::ElementsAre;

namespace {

/// The black pixels of a row, and those that are neither black nor white.
std::pair<int, int> inkAndEdges(const BitmapData& picture, int y, int left, int right) {
    std::pair<int, int> counts;
    for (int x = left; x < right; ++x) {
        const std::uint32_t color = picture.getPixel(x, y);
        counts.first += color == 0;
        counts.second += color != 0 && color != 0xFFFFFF;
    }
    return counts;
}

} // namespace

TEST(Stage, DrawsAClipWithTextSharplyAtTwoScales) {
    Harness harness({.width = 800, .height = 400, .draw = true});
    const auto scene = testScene();
    scene->gotoAndStop("middle");
    harness.stage().addChild(scene);

    std::map<int, int> stemWidths;
    for (const int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        // The matrix is replaced and not added to, so the second pass is at scale 4 exactly.
        scene->setMatrix(Matrix().scale(scale, scale));
        harness.step();
        const auto picture = harness.screenshot();
        // The edge at x = 60 is tested with offsets in screen pixels that do not grow: red at 61
        // and white at 58 for scale 1, red at 241 and white at 238 for scale 4. A picture merely
        // enlarged would blur across them.
        EXPECT_EQ(picture->getPixel(60 * scale + 1, 10 * scale), 0xFF0000U);
        EXPECT_EQ(picture->getPixel(60 * scale - 2, 10 * scale), 0xFFFFFFU);
        EXPECT_EQ(picture->getPixel(190 * scale, 10 * scale), 0x0000FFU);
        const auto [ink, edges] = inkAndEdges(*picture, 75 * scale, 60 * scale, 100 * scale);
        // At most two in-between pixels along the row mean that the letter's stem has crisp sides
        // at both scales.
        EXPECT_LE(edges, 2);
        stemWidths[scale] = ink;
    }
    EXPECT_GE(stemWidths[1], 4);
    // At four times the scale the stem is about four times as wide. The margin of 8 allows for
    // rounding each side to whole pixels.
    EXPECT_NEAR(stemWidths[4], 4 * stemWidths[1], 8);
}

TEST(Stage, BlendsThroughColourTransformsAndShowsChanges) {
    Harness harness({.width = 40, .height = 40, .draw = true});
    addBox(harness.stage(), "ground", {0, 0, 40, 40}, 0x0000FF);
    const auto box = addBox(harness.stage(), "box", {0, 0, 20, 20}, 0xFF0000);
    // Red with the green offset becomes yellow. At an alpha of 0.2 over blue, red and green are
    // 0.2 × 255 = 51, or 0x33, and blue is 0.8 × 255 = 204, or 0xCC.
    box->setColorTransform({.alphaMultiplier = 0.2, .greenOffset = 255});
    harness.step();
    EXPECT_EQ(harness.pixel(10, 10), 0x3333CCU);

    // The box has already been drawn once, so this must be noticed as a change. The circle uses
    // the fill begun earlier and goes through the same colour transform.
    box->graphics().drawCircle(30, 30, 5);
    harness.step();
    EXPECT_EQ(harness.pixel(10, 10), 0x3333CCU);
    EXPECT_EQ(harness.pixel(30, 30), 0x3333CCU);
    // This point is in neither the box nor the circle, though it is inside the bounds of the two
    // together, so the ground shows unchanged.
    EXPECT_EQ(harness.pixel(30, 10), 0x0000FFU);
}

TEST(Stage, ReusesTexturesRemakesThemAfterALossAndFreesThoseUnusedBetweenTwoCollections) {
    Harness harness({.width = 200, .height = 100, .draw = true});
    const auto scene = testScene();
    harness.stage().addChild(scene);
    harness.step(3);
    const std::size_t textures = harness.stage().textureCount();
    // Sixty more frames must not add a texture for each frame.
    harness.step(60);
    EXPECT_EQ(harness.stage().textureCount(), textures);

    // Back to a known frame, so that the pixel read after the loss does not depend on how far the
    // clip has played.
    scene->gotoAndStop(1);
    harness.loseContext();
    harness.step();
    EXPECT_EQ(harness.pixel(20, 10), 0xFF0000U);

    const int resources = harness.gpuResourceCount();
    const std::size_t shown = harness.stage().textureCount();
    harness.stage().removeChild(scene);
    // However many frames pass, they free nothing that the collections count: it is the calls that
    // mark the time.
    harness.step(300);
    // The first collection keeps what was shown since the start. The second finds that nothing was
    // shown since the first, and frees it.
    harness.stage().collectTextures();
    harness.step();
    EXPECT_EQ(harness.stage().textureCount(), shown) << "they were shown since the start";
    harness.stage().collectTextures();
    EXPECT_EQ(harness.stage().textureCount(), 0U);
    EXPECT_LT(harness.gpuResourceCount(), resources);
}

TEST(Stage, KnowsItsLargestRasterThroughALossWhileNothingIsDrawn) {
    Harness harness({.width = 200, .height = 100, .draw = true});
    harness.stage().addChild(testScene());
    harness.step();
    // Noted while there is a context to ask, then compared once that context is gone and again
    // when drawing resumes.
    const int side = harness.stage().maxRasterSide();
    // As while the window is minimised: the screen's new context is not drawn with, and the old one is gone.
    harness.setDrawing(false);
    harness.loseContext();
    harness.step();
    EXPECT_EQ(harness.stage().maxRasterSide(), side);
    harness.setDrawing(true);
    harness.step();
    EXPECT_EQ(harness.stage().maxRasterSide(), side);
    EXPECT_EQ(harness.pixel(20, 10), 0xFF0000U);
}

TEST(Stage, GivesTheTextureOfADrawingThatHasGoneToTheNextNewOneCleared) {
    Harness harness({.width = 1200, .height = 1200, .draw = true});
    // Each circle is stepped once when it is added, so it has its texture before the caller goes
    // on.
    const auto circle = [&](std::uint32_t color, double x, double y, double radius) {
        auto sprite = std::make_shared<Sprite>();
        sprite->graphics().beginFill(color);
        sprite->graphics().drawCircle(x, y, radius);
        harness.stage().addChild(sprite);
        harness.step();
        return sprite;
    };
    const auto expectOnly = [&](std::uint32_t color, int x, int y, int radius) {
        EXPECT_EQ(harness.pixel(x, y), color);
        // At 19/20 of the radius along both axes the point is outside the circle but inside its
        // square: for a radius of 100, 95 each way is about 134 from the centre. Leftovers from a
        // texture's former drawing would show there.
        const int corner = radius * 19 / 20;
        for (const auto& [atX, atY] : {std::pair{x + corner, y + corner},
                                       {x - corner, y + corner},
                                       {600, 600},
                                       {900, 900},
                                       {100, 100},
                                       {300, 300}})
            EXPECT_EQ(harness.pixel(atX, atY), atX == x && atY == y ? color : 0xFFFFFFU)
                << atX << ", " << atY;
    };
    // One too large to be kept unused goes at once, and one unused for a second may serve.
    const auto large = circle(0xFF0000, 600, 600, 590);
    harness.stage().removeChild(large);
    const auto small = circle(0x0000FF, 100, 100, 50);
    // Counted with the small circle in place. If the next circle made a texture of its own, this
    // number would rise.
    const int resources = harness.gpuResourceCount();
    harness.stage().removeChild(small);
    const auto middle = circle(0x00FF00, 300, 300, 100);
    EXPECT_EQ(harness.gpuResourceCount(), resources) << "the large one's texture serves";
    expectOnly(0x00FF00, 300, 300, 100);

    harness.stage().removeChild(middle);
    // Sixty steps let the small circle's texture lie unused for a second before a new drawing asks
    // for one.
    harness.step(60);
    circle(0xFF00FF, 900, 900, 40);
    EXPECT_EQ(harness.gpuResourceCount(), resources) << "the small one's texture serves";
    expectOnly(0xFF00FF, 900, 900, 40);
}

TEST(Stage, PlaysClipsFromTheirFirstFrameAndWithoutAllocating) {
    Harness harness;
    const auto scene = testScene();
    // Held by the test as well, so that it can be asked for its frame from inside the listener.
    const auto spinner = scene->requireChild<MovieClip>("spinner");
    std::vector<int> seen;
    auto listener =
        spinner->subscribe(Event::ENTER_FRAME, [&](Event&) { seen.push_back(spinner->currentFrame()); });
    // This stops the scene but not the spinner inside it, which goes on with a timeline of its
    // own.
    scene->stop();
    harness.stage().addChild(scene);
    harness.step(4);
    // The first step shows frame 1 and not 2, and after the third frame the clip starts over.
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 1));
    EXPECT_EQ(scene->currentFrame(), 1);

    // The listener goes first because its growing list would allocate during the measured frames.
    listener.reset();
    scene->play();
    harness.movePointer({100, 50});
    // One full round of the 121 frames lets everything that is made on first use be made. The
    // second round is the one measured.
    harness.step(121);
    EXPECT_EQ(allocationsOf([&] { harness.step(121); }), 0U);
}

TEST(Stage, FrameListenersMayDestroyEachOther) {
    Harness harness;
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    int calls = 0;
    const auto destroyBoth = [&](Event&) {
        ++calls;
        // Both sprites go while the first one's event is still being delivered. The second
        // listener must then not be called, so one call is counted over two steps.
        first = second = nullptr;
    };
    const Subscription listeners[] = {first->subscribe(Event::ENTER_FRAME, destroyBoth),
                                      second->subscribe(Event::ENTER_FRAME, destroyBoth)};
    harness.step(2);
    EXPECT_EQ(calls, 1);
}

TEST(Stage, TellsEachDescendantOnceOfComingAndGoingWhileHandlersChangeTheTree) {
    Harness harness;
    const auto view = std::make_shared<Sprite>();
    const auto early = addBox(*view, "early", {});
    const auto late = std::make_shared<Sprite>();
    late->setName("late");

    std::vector<std::string> log;
    // This handler adds a child while the stage is still telling the view's descendants of their
    // arrival. The new child must be told once, not once for being added and again by the walk.
    std::vector<Subscription> listeners{
        view->subscribe(Event::ADDED_TO_STAGE, [&](Event&) { view->addChild(late); })};
    for (Sprite* child : {early.get(), late.get()}) {
        for (const auto type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
            // The child is captured by value since the loop variable changes, while the log and
            // the harness outlive the listeners' use.
            listeners.push_back(child->subscribe(type, [&, child](Event& event) {
                // Holds for leaving too: the event comes while the child still has its stage.
                EXPECT_EQ(child->stage(), &harness.stage());
                log.push_back(child->name() + " " + std::string(event.type()));
            }));
        }
    }
    // Here a child removes itself during its own removal event. It must not be told twice, and its
    // sibling must not be skipped.
    listeners.push_back(
        early->subscribe(Event::REMOVED_FROM_STAGE, [&](Event&) { view->removeChild(early); }));

    harness.stage().addChild(view);
    harness.stage().removeChild(view);
    // The view's handler runs before its children are told, which is why late arrives ahead of
    // early. On leaving, they follow the order in the list.
    EXPECT_THAT(log, ElementsAre("late addedToStage", "early addedToStage", "early removedFromStage",
                                 "late removedFromStage"));
    EXPECT_FALSE(late->stage());
}

TEST(Stage, TakesANewSizeOnceItsListenersAreReadyOrHaveWaitedLongEnough) {
    Harness harness;
    Stage& stage = harness.application().stage();
    int resizes = 0;
    const Subscription resized = stage.subscribe(Event::RESIZE, [&](Event&) { ++resizes; });
    // How many more times each listener holds the size back.
    int holds = 0;
    // Each offer is recorded, so that the test can tell a size taken without asking from one that
    // was asked about and accepted.
    std::vector<std::pair<int, int>> offered;
    const Subscription coming = stage.subscribe(StageSizeEvent::COMING, [&](StageSizeEvent& event) {
        offered.emplace_back(event.width, event.height);
        if (holds > 0) {
            --holds;
            // Preventing the default holds the size back for this call. The same size has to be
            // given again to be offered again.
            event.preventDefault();
        }
    });
    const auto size = [&] { return std::pair(stage.stageWidth(), stage.stageHeight()); };
    const int width = stage.stageWidth();

    // By default a new size is taken at once, and no one is asked.
    holds = 5;
    stage.resize(width + 10, 300);
    EXPECT_EQ(size(), std::pair(width + 10, 300));
    EXPECT_TRUE(offered.empty()) << "no one may wait by default";

    stage.setMaxSizeWait(3);
    holds = 2;
    for (int call = 0; call < 2; ++call) {
        stage.resize(width + 20, 300);
        EXPECT_EQ(size(), std::pair(width + 10, 300)) << "held back in call " << call;
    }
    // The two refusals are used up, so this third offer is accepted and makes the second resize
    // event.
    stage.resize(width + 20, 300);
    EXPECT_EQ(size(), std::pair(width + 20, 300)) << "ready";
    EXPECT_EQ(resizes, 2);

    // A listener that is never ready is waited for three calls; a size that changes meanwhile is waited for
    // afresh.
    offered.clear();
    holds = 100;
    // More refusals are set than there are calls. The size at +30 waits twice, and +40 starts its
    // own count and waits three times.
    stage.resize(width + 30, 300);
    stage.resize(width + 30, 300);
    stage.resize(width + 40, 300);
    stage.resize(width + 40, 300);
    stage.resize(width + 40, 300);
    EXPECT_EQ(size(), std::pair(width + 20, 300));
    stage.resize(width + 40, 300);
    EXPECT_EQ(size(), std::pair(width + 40, 300)) << "taken after three waits";
    // Two offers and then three make five: the call that takes the size after the last wait asks
    // no one.
    EXPECT_EQ(offered.size(), 5u);
    EXPECT_EQ(resizes, 3);
}

TEST(Stage, AHarnessThatDrawsHoldsTheDriversMemoryForOneFrameAtATime) {
    // Frames that cost the driver far more to fill than the stage to draw, as the splash picture does: a
    // harness that handed them on without waiting, unlike a window's swap, would leave the driver to queue
    // them and hold the memory of each.
    Harness harness({.draw = true});
    // Six half-transparent layers cover the frame, so every pixel is blended six times. The
    // largest factor, 5, gives 0x50A0F0, so no channel runs over into the next.
    for (int layer = 0; layer < 6; ++layer)
        addBox(harness.stage(), "layer", {0, 0, 1280, 720}, 0x102030U * layer)->setAlpha(0.5);
    // A few frames go first, so that memory taken once at the start is not counted as growth.
    harness.step(3);
    const std::size_t before = heapInUse();
    harness.step(20);
    // The limit is 2 MiB, while one frame of 1280 × 720 at four bytes a pixel is about 3.5 MiB, so
    // even a single extra frame held would pass it.
    EXPECT_LT(heapInUse(), before + (2 << 20));
}
