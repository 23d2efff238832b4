/*
 * Checks the display helpers by exact numbers: colour blending, alignment and sizing across
 * coordinate spaces, filter lists, clips that stop at their end, and turning display objects into
 * bitmaps. The cases share no fixture, and those that need a stage make their own harness.
 */
#include "kiv/ui/DisplayUtility.h"

#include "harness/Harness.h"
#include "kiv/ui/ColorUtility.h"
#include "kiv/ui/GraphicsUtility.h"
#include "kiv/ui/Widgets.h"
#include "kiv/ui/controls/IResizeable.h"
#include "platform/assets/GraphicAssets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/MovieClip.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

std::shared_ptr<MovieClip> makeSlider() {
    return as<MovieClip>(GraphicAssets::load(std::string(UI_ASSET_FOLDER) + "/graphics/Slider.svg").create());
}

TEST(ColorUtility, BlendsColoursWithinTheirEndsAndTransformsBeyondThem) {
    // Channels round to the nearest value: 127.5 gives 0x80 here, and below 191.25 gives 0xBF and
    // 63.75 gives 0x40. An amount of 2 stops at the second colour.
    EXPECT_EQ(ColorUtility::lerpColor(0x000000, 0xFFFFFF, 0.5), 0x808080u);
    EXPECT_EQ(ColorUtility::lerpColor(0xFF0000, 0x0000FF, 0.25), 0xBF0040u);
    EXPECT_EQ(ColorUtility::lerpColor(0x102030, 0x405060, 2), 0x405060u);
    // The empty transform has multipliers of 1 and offsets of 0, and the amount is not limited to
    // 1: 1 + (3 - 1) × 1.5 = 4, and 0 + 2 × 1.5 = 3.
    EXPECT_EQ(ColorUtility::lerpColorTransform({}, {3, 5, 7, 9, 2, 4, 6, 8}, 1.5),
              (ColorTransform{4, 7, 10, 13, 3, 6, 9, 12}));
}

TEST(DisplayUtility, AlignsToTheWindowFromInsideAScaledSpace) {
    Harness harness({.width = 800, .height = 600});
    const auto box = makeBox("box", {-10, 5, 40, 20});
    const auto space = makeGroup("space", {box});
    space->setMatrix({2, 0, 0, 2, 10, 20});
    harness.stage().addChild(space);

    // The stage is measured in the space's own units: (0 - 10) / 2 = -5, (0 - 20) / 2 = -10, and
    // half of 800 × 600.
    EXPECT_EQ(DisplayUtility::getObjectBounds(harness.stage(), *space), (Rectangle{-5, -10, 400, 300}));
    // On the stage the box measures 80 × 40, so its right edge meets 800 at x = 720 and its middle
    // meets 300 at y = 280. Its drawing starts at (-10, 5), which the alignment has to allow for.
    DisplayUtility::align(*box, 1, 0.5, harness.stage(), 1, 0.5);
    EXPECT_EQ(box->getBounds(&harness.stage()), (Rectangle{720, 280, 80, 40}));
}

TEST(DisplayUtility, AResizeableControlIsMeasuredAndSizedByItsOwnRules) {
    struct Panel final : Sprite, IResizeable {
        void setSize(std::optional<double> width, std::optional<double> height) override {
            size = {width.value(), height.value()};
        }
        Point getSize() const override { return size; }
        Point size;
    };
    const auto panel = std::make_shared<Panel>();
    panel->setMatrix({2, 0, 0, 2, 10, 20});
    const auto space = makeGroup("space", {panel});

    DisplayUtility::setObjectSize(*panel, 30, 40);
    // The size went to `setSize` and left the scale alone. The bounds then take their position
    // from the matrix but their size from `getSize`, without doubling it.
    EXPECT_EQ(panel->scaleX(), 2);
    EXPECT_EQ(DisplayUtility::getObjectBounds(*panel, *space), (Rectangle{10, 20, 30, 40}));
}

TEST(DisplayUtility, KeepsOneFilterOfEachKind) {
    struct SoftBlur : BlurFilter {};
    const auto glow = std::make_shared<GlowFilter>();
    const auto blur = std::make_shared<BlurFilter>();
    Sprite sprite;
    // A derived filter counts as the same kind: the plain blur takes this one's place at the
    // front, ahead of the glow that was added before it.
    sprite.setFilters({std::make_shared<SoftBlur>()});

    DisplayUtility::addFilter(sprite, glow);
    DisplayUtility::addFilter(sprite, blur);
    EXPECT_EQ(sprite.filters(), (FilterList{blur, glow}));
    // Removal goes by kind, so a fresh filter will do as the pattern. The second call finds no
    // blur and changes nothing.
    DisplayUtility::removeFilter(sprite, BlurFilter());
    DisplayUtility::removeFilter(sprite, BlurFilter());
    EXPECT_EQ(sprite.filters(), FilterList{glow});
}

TEST(DisplayUtility, StopsAClipAtItsEndUnlessItLeftTheStage) {
    Harness harness;
    const auto staying = makeSlider(), leaving = makeSlider();
    for (const auto& clip : {staying, leaving}) {
        harness.stage().addChild(clip);
        DisplayUtility::stopOnComplete(*clip);
    }
    // Leaving the stage cancels the stop for good, even though the clip returns before a single
    // step. Seven steps then run well past the three frames.
    harness.stage().addChild(harness.stage().removeChild(leaving));
    harness.step(7);

    EXPECT_EQ(staying->currentFrame(), 3);
    EXPECT_FALSE(staying->isPlaying());
    EXPECT_TRUE(leaving->isPlaying());
}

TEST(GraphicsUtility, RoundsTheNearEdgesTowardZeroAndTheFarEdgesAwayFromIt) {
    // At scale 1 the first area spans -10.5 to 10.5, which becomes -10 to 11, so 21 wide. The last
    // spans -0.75 to -0.25, which leaves no width after rounding and still gets one pixel.
    const struct {
        Rectangle area;
        double scale;
        Rectangle pixels;
    } cases[] = {
        {{-10.5, -4.25, 21, 8.5}, 1, {-10, -4, 21, 9}},
        {{-10.5, -4.25, 21, 8.5}, 2, {-21, -8, 42, 17}},
        {{-0.75, 2, 0.5, 3}, 1, {0, 2, 1, 3}},
    };
    for (const auto& [area, scale, pixels] : cases) {
        const auto box = makeBox("box", area);
        // The box's own matrix must not affect the result, because only its local area and the
        // scale arguments count.
        box->setMatrix(Matrix().rotate(1).scale(3, 3).translate(50, 50));
        const auto [bitmap, offset] = GraphicsUtility::getBitmapData(*box, scale, scale);
        EXPECT_EQ(bitmap->rect().translated(offset), pixels);
        if (pixels.width > 1) {
            EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFFFF0000);
        }
    }
    EXPECT_EQ(errorOf([] {
                  GraphicsUtility::getBitmapData(*makeBox("huge", {0, 0, 5000, 5000}));
              }),
              "Bitmap is too large: 5000 x 5000");
}

TEST(GraphicsUtility, RasterisesEveryFrameOfAClip) {
    const auto clip = makeSlider();
    const auto [frames, offsets] = GraphicsUtility::getFramesData(*clip, 2, 2);

    // The second frame is empty: it yields a null bitmap and a zero offset, yet keeps its place so
    // that indices still match frames.
    ASSERT_EQ(offsets, (std::vector<Point>{{0, 0}, {0, 0}, {40, 0}}));
    EXPECT_EQ(frames[0]->getPixel(10, 10), 0xFF0000u);
    EXPECT_FALSE(frames[1]);
    EXPECT_EQ(frames[2]->getPixel(10, 10), 0x0000FFu);
}

TEST(GraphicsUtility, CutsBitmapsWithoutScaling) {
    const auto sheet = std::make_shared<BitmapData>(100, 60);
    // With 2 rows and 3 columns a cell is 33 × 30, the odd column of pixels being dropped. The
    // mark is therefore the first pixel of the last cell, index 5, counted row by row.
    sheet->setPixel32(66, 30, 0xFF123456);
    // An unscaled bitmap gives back its own data, not a copy.
    EXPECT_EQ(GraphicsUtility::getBitmapData(Bitmap(sheet)).bitmap, sheet);

    const auto sprites = GraphicsUtility::createSpritesFromSpriteSheet(*sheet, 2, 3);
    ASSERT_EQ(sprites.size(), 6u);
    EXPECT_EQ(sprites[5]->rect(), (Rectangle{0, 0, 33, 30}));
    EXPECT_EQ(sprites[5]->getPixel32(0, 0), 0xFF123456);

    // The sheet is cropped or extended and its pixels stay put. Row 30 is the last one that a
    // height of 31 keeps.
    const auto resized = GraphicsUtility::resizeBitmapData(*sheet, 120, 31);
    EXPECT_EQ(resized->rect(), (Rectangle{0, 0, 120, 31}));
    EXPECT_EQ(resized->getPixel32(66, 30), 0xFF123456);
}

} // namespace
} // namespace kiv
