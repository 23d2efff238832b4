/*
 * Draws small scenes into BitmapData and reads single pixels back, at places chosen just inside
 * and just outside the expected edges. Besides copying, transforms and filters, it checks the
 * rasters that draw keeps for the parts of a clip: they must make later draws free of allocations,
 * look almost like direct painting, serve other copies of the clip and give way when a text
 * changes. Colours are written as alpha, red, green, blue.
 */
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Fixtures.h"
#include "platform/display/TextField.h"
#include "support/Allocations.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(BitmapData, CopiesOnlyWhatLiesInsideBothBitmaps) {
    BitmapData source(4, 4, true, 0x80FF0000);
    source.setPixel32(3, 3, 0xFF0000FF);
    BitmapData target(4, 4, true, 0xFFFFFFFF);
    // Only the source pixels from (2, 2) to (3, 3) exist, and they move by (-3, -1). Column 2
    // falls off the left edge, so just (3, 2) and (3, 3) arrive, at (0, 1) and (0, 2).
    target.copyPixels(source, {2, 2, 10, 10}, {-1, 1});
    EXPECT_EQ(target.getPixel32(0, 1), 0x80FF0000) << "replaced, not blended";
    EXPECT_EQ(target.getPixel32(0, 2), 0xFF0000FF);
    EXPECT_EQ(target.getPixel32(1, 2), 0xFFFFFFFF);
    EXPECT_EQ(target.getPixel32(0, 3), 0xFFFFFFFF);
    EXPECT_EQ(target.getPixel32(-1, 0), 0U);

    // Source and target overlap. A plain copy from the top row down would read rows it had already
    // overwritten and leave the white of row 0 at (0, 3).
    target.copyPixels(target, target.rect(), {0, 1});
    EXPECT_EQ(target.getPixel32(0, 3), 0xFF0000FF);

    BitmapData opaque(1, 1, false);
    // An opaque bitmap takes the colour as it is and sets the alpha to full, without darkening the
    // half transparent red.
    opaque.copyPixels(source, source.rect(), {});
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000);
    EXPECT_THROW(BitmapData(0, 5), Error);
}

TEST(BitmapData, DrawsAPictureToItsExactEdgesWhateverItsOwnPlacement) {
    const auto tile = testSymbol("Tile").create();
    // The object's own position and alpha are left out when it is drawn as the root; if either
    // counted, no green would show.
    tile->setX(500);
    tile->setAlpha(0);
    BitmapData pixels(44, 19);
    pixels.draw(*tile, Matrix().scale(2, 2).translate(22, 9.5));
    for (const auto& [x, y] : {std::pair{1, 1}, {42, 17}})
        EXPECT_EQ(pixels.getPixel32(x, y), 0xFF00FF00);
    // The green spans x 1 to 42 and y 1 to 17, so these are the direct neighbours of its corners
    // and have to stay fully clear, without soft edges.
    for (const auto& [x, y] : {std::pair{0, 1}, {1, 0}, {43, 17}, {42, 18}})
        EXPECT_EQ(pixels.getPixel32(x, y), 0U);
}

TEST(BitmapData, ComposesAClipFromKeptRastersWithoutAllocatingAndAsIfPaintedDirectly) {
    const auto scene = testScene();
    scene->gotoAndStop(16);
    const Matrix placement = Matrix().scale(1.3, 1.2).rotate(0.2).translate(27.25, 3.5);
    BitmapData composed(300, 200);
    // The first draw builds the rasters. The bitmap is then cleared, so that the measured draw
    // with the same placement starts from empty pixels as the painted one does.
    composed.draw(*scene, placement);
    composed.fillRect(composed.rect(), 0);
    EXPECT_EQ(allocationsOf([&] { composed.draw(*scene, placement); }), 0U);

    BitmapData painted(300, 200);
    painted.drawOnce(*scene, placement);
    double difference = 0;
    int largest = 0;
    for (std::size_t index = 0; index < painted.pixels().size(); ++index) {
        // Takes the four 8-bit channels of a pixel one by one, so the average below is per
        // channel.
        for (int shift = 0; shift < 32; shift += 8) {
            const int channel = std::abs(static_cast<int>(composed.pixels()[index] >> shift & 0xFF) -
                                         static_cast<int>(painted.pixels()[index] >> shift & 0xFF));
            difference += channel;
            largest = std::max(largest, channel);
        }
    }
    EXPECT_LT(difference / static_cast<double>(painted.pixels().size() * 4), 1);
    // Were both pictures equal in every channel, the comparison could not tell composing from
    // painting.
    EXPECT_GT(largest, 0) << "the moving parts come from rasters, not from their outlines";
}

TEST(BitmapData, RastersPreparedFromOneCopyOfAClipServeAnotherUntilItsTextChanges) {
    const Matrix placement = Matrix().scale(1.3, 1.3).translate(20.5, 10);
    const auto forEachFrame = [](MovieClip& clip, const auto& visit) {
        for (int frame = 1; frame <= clip.totalFrames(); ++frame) {
            clip.gotoAndStop(frame);
            visit();
        }
    };
    std::vector<std::shared_ptr<const BitmapData>> prepared;
    const auto first = testScene();
    forEachFrame(*first, [&] {
        // The returned bitmaps are held until the end of the test, while a second copy of the clip
        // is drawn in every frame.
        std::ranges::move(BitmapData::prepareDraw(*first, placement), back_inserter(prepared));
    });

    const auto second = testScene();
    BitmapData pixels(300, 200);
    EXPECT_EQ(allocationsOf([&] { forEachFrame(*second, [&] { pixels.draw(*second, placement); }); }), 0U);

    const auto shown = [&] {
        // Cleared each time, so that a difference can come only from the new text and not from an
        // earlier picture underneath.
        pixels.fillRect(pixels.rect(), 0);
        pixels.draw(*second, placement);
        return std::vector(pixels.pixels().begin(), pixels.pixels().end());
    };
    const auto before = shown();
    second->requireChild<TextField>("caption")->setText("W");
    EXPECT_NE(shown(), before);
}

TEST(BitmapData, DrawsChildrenThroughTheirTransformsAndSurvivesAFlatOne) {
    // A horizontal scale of 0 gives a matrix that cannot be inverted; drawing has to get past it
    // and still show the later children.
    Sprite root;
    addBox(root, "flat", {0, 0, 30, 10})->setScaleX(0);
    addBox(root, "hidden", {0, 0, 30, 10})->setVisible(false);
    // Red is 0x80 * 0.5 = 0x40, green stays 0x40, and blue is 0x20 + 32 = 0x40, which makes the
    // grey expected below.
    addBox(root, "tinted", {0, 0, 10, 10}, 0x804020)
        ->setColorTransform({.redMultiplier = 0.5, .blueOffset = 32});
    const auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00));
    bitmap->setMatrix(Matrix().scale(5, 5).translate(10, 0));
    root.addChild(bitmap);

    BitmapData pixels(30, 10);
    pixels.draw(root);
    EXPECT_EQ(pixels.getPixel32(5, 5), 0xFF404040);
    EXPECT_EQ(pixels.getPixel32(19, 9), 0xFF00FF00);
    // The enlarged bitmap covers x 10 to 19, so this is the first pixel after it. It also lies
    // within the hidden box, which is 30 wide.
    EXPECT_EQ(pixels.getPixel32(20, 5), 0U);
}

TEST(BitmapData, FiltersReachBeyondTheObject) {
    Sprite root;
    addBox(root, "box", {10, 10, 10, 10}, 0xFF0000)->setFilters({std::make_shared<GlowFilter>(0x0000FF, 3)});
    BitmapData pixels(30, 30);
    pixels.draw(root);
    EXPECT_EQ(pixels.getPixel32(10, 15), 0xFFFF0000);
    // Two pixels left of the box the glow has its colour, compared without alpha; four pixels out,
    // beyond its reach, nothing is drawn.
    EXPECT_EQ(pixels.getPixel(8, 15), 0x0000FFU);
    EXPECT_EQ(pixels.getPixel32(6, 15), 0U);
}
