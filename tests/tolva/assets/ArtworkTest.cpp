/*
 * Checks the drawn artwork against what the game's layout and behaviours need of it. Graphics are
 * created by name, and many checks paint an area of one into a bitmap at one pixel for each unit,
 * then measure how much of it is opaque or how far two of its columns differ. The tests cover
 * sizes, frame counts, standing edges and the seams of tiles. Clips are moved to a frame before
 * they are measured, since bounds and pixels are those of the current frame.
 */
#include "kiv/game/graphics/gpu/SheetLayout.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "platform/assets/GraphicAssets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "tolva/Prelude.h"
#include "tolva/assets/NamedResources.h"
#include "tolva/data/ResourceIDs.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

std::shared_ptr<DisplayObject> create(const std::string& name) {
    return GraphicAssets::get(graphicID(name)).create();
}

// Throws instead of returning null, so that callers can use the clip without a check; the
// exception fails the running test.
std::shared_ptr<MovieClip> clip(const std::string& name) {
    const auto graphic = as<MovieClip>(create(name));
    if (!graphic)
        throw Error("Not a clip: " + name);
    return graphic;
}

// Measured in the graphic's own coordinates, so that its origin is the point 0, 0 that the tests
// compare edges with.
Rectangle boundsOf(const DisplayObject& graphic) {
    return graphic.getBounds(&graphic);
}

/// One pixel for each unit of the area.
std::shared_ptr<BitmapData> paint(const DisplayObject& graphic, const Rectangle& area) {
    // A part of a pixel is rounded up, so an area 100.5 wide gives 101 columns and nothing at the
    // far edge is cut off.
    const auto bitmap =
        std::make_shared<BitmapData>(toInt32(std::ceil(area.width)), toInt32(std::ceil(area.height)));
    // The shift brings the area's top left corner to the first pixel: for an area that starts at y
    // = -3, the picture moves down by 3.
    bitmap->drawOnce(graphic, Matrix{.tx = -area.x, .ty = -area.y});
    return bitmap;
}

/// The share of the area that is painted, weighted by opacity.
double coverage(const DisplayObject& graphic, const Rectangle& area) {
    const auto bitmap = paint(graphic, area);
    double sum = 0;
    // The top byte of a pixel is its opacity. In an area of 100 by 2, 100 opaque pixels and 100
    // clear ones give 0.5.
    for (const std::uint32_t pixel : bitmap->pixels())
        sum += (pixel >> 24) / 255.0;
    return sum / static_cast<double>(bitmap->pixels().size());
}

/// The largest difference in any channel.
int difference(std::uint32_t first, std::uint32_t second) {
    // Opacity counts as a channel too. Between 0xFF88BB55 and 0xFF99CC66 each colour differs by 17
    // and the opacity by 0, which gives 17.
    int largest = 0;
    for (const int shift : {0, 8, 16, 24})
        largest = std::max(largest, std::abs(int(first >> shift & 0xFF) - int(second >> shift & 0xFF)));
    return largest;
}

/// The mean difference between two columns of pixels.
double columnStep(const BitmapData& bitmap, int first, int second) {
    double sum = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        // The span runs on to the end of the bitmap, so both columns must be less than the width,
        // or pixels of a later row would be read.
        const auto row = bitmap.pixels().subspan(y * bitmap.width());
        sum += difference(row[first], row[second]);
    }
    return sum / bitmap.height();
}

TEST(Artwork, EveryNamedGraphicShowsSomethingAndFitsASheet) {
    const auto ids = namedResources(graphicID(""));
    // The exact count keeps the loop below from passing on an empty or shortened set.
    EXPECT_EQ(ids.size(), 109u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const auto graphic = GraphicAssets::get(id).create();
        const auto frames = kiv::TextureUtility::measureFrames(*graphic);
        // The far clouds are wider than the widest view, so that it holds one sun, and are tiled by
        // themselves: where the device holds no texture that wide, they get fewer texels.
        const bool wideTile = id == graphicID("Background04");
        kiv::SheetLayout sheet;
        for (const Rectangle& frame : frames) {
            EXPECT_LE(std::max(frame.width, frame.height), wideTile ? 2924 : 1365);
            // The sheet gets each frame at one and a half times its size: the longest side allowed
            // above, 1365, becomes 2047.5 there.
            sheet.add(frame.size() * 1.5);
        }
        // The ending is drawn frame by frame, and the water is cut to its tile first.
        EXPECT_TRUE(sheet.fits() || id == graphicID("EndAnimation") || id == graphicID("FloodWater") ||
                    wideTile);

        // Frames count from 1, and the middle one is taken: 1 of 1, 2 of 4, 3 of 5. A first frame
        // may still be nearly empty.
        if (const auto animated = as<MovieClip>(graphic))
            animated->gotoAndStop((animated->totalFrames() + 1) / 2);
        // This has to end the test on failure, because the coverage of an empty area would divide
        // by a count of zero pixels.
        ASSERT_FALSE(boundsOf(*graphic).isEmpty());
        EXPECT_GT(coverage(*graphic, boundsOf(*graphic)), 0.02);
    }
}

TEST(Artwork, TheGirlsLayersKeepInStepAndHerHeadStaysNearItsPlace) {
    for (const std::string animation : {"Idle", "Running", "Jumping", "Falling", "Texting"}) {
        SCOPED_TRACE(animation);
        const auto front = clip("Player" + animation + "Foreground");
        // The three layers are separate clips, so equal lengths are what lets them show matching
        // frames throughout a loop.
        EXPECT_EQ(clip("Player" + animation + "Background")->totalFrames(), front->totalFrames());
        EXPECT_EQ(clip("Player" + animation + "Secret")->totalFrames(), front->totalFrames());
        for (int frame = 1; frame <= front->totalFrames(); ++frame) {
            front->gotoAndStop(frame);
            const auto head = front->requireChild("head");
            // The distance is taken from the clip's own origin. The first frame that strays ends
            // the test, so that one fault is not reported for each later frame.
            ASSERT_LT((Point{head->x(), head->y()}).length(), 6) << "frame " << frame;
        }
    }
    for (const char* standing : {"PlayerIdleBackground", "PlayerTextingBackground", "PlayerIdleSecret"})
        EXPECT_NEAR(boundsOf(*create(standing)).bottom(), 52, 1) << standing;
}

TEST(Artwork, ClipsHaveTheFramesAndChildrenThatTheirBehavioursCountOn) {
    const struct {
        const char* name;
        // Both ends are allowed, so 4 and 4 ask for exactly four frames.
        int fewest, most;
    } lengths[] = {{"PlayerRunningForeground", 110, 130},
                   {"PlayerTextingForeground", 2, 65},
                   {"BlownGrassBlade", 4, 4},
                   {"BobbersCollectedParticle", 17, 600},
                   {"EndAnimation", 966, 2000}};
    for (const auto& [name, fewest, most] : lengths) {
        EXPECT_GE(clip(name)->totalFrames(), fewest) << name;
        EXPECT_LE(clip(name)->totalFrames(), most) << name;
    }

    const auto dandelion = clip("SeededDandelion");
    dandelion->gotoAndStop(6);
    const Symbol& seed = GraphicAssets::get(graphicID("DandelionSeed"));
    // One child made from the seed's symbol is enough; its place and its name among the children
    // do not matter.
    EXPECT_TRUE(std::ranges::any_of(dandelion->children(),
                                    [&](const auto& child) { return seed.isInstance(*child); }));
}

TEST(Artwork, WhatCanBeStoodOnBeginsAtItsTopEdge) {
    // Pictures are grouped by the width that can be stood on, measured from x = 0, with the top
    // edge at y = 0.
    const struct {
        double width;
        std::vector<std::string> names;
    } families[] = {
        {20, {"TinyPlatform_Winter"}},
        {30, {"TinyPlatform_Fall", "TinyCrumblingPlatform_Winter"}},
        {40, {"TinyPlatform"}},
        {50, {"TinyLog"}},
        {100,
         {"SmallPlatform", "SmallPlatform_Fall", "SmallPlatform_Winter", "SmallPlatform_Ice",
          "SmallPlatform_Space", "SmallPlatform_Secret", "MovingPlatform", "MovingPlatform_Fall",
          "MovingPlatform_Winter", "MovingPlatform_Ice", "MovingPlatform_Space"}},
        {105, {"CrumblingPlatform", "CrumblingPlatform_Fall", "CrumblingPlatform_Winter"}},
        {150, {"Log"}},
        {200,
         {"StartPlatform", "LargePlatform", "LargePlatform_Fall", "LargePlatform_Winter",
          "LargePlatform_Ice"}},
        {800,
         {"TransitionPlatform", "TransitionPlatform_Fall", "TransitionPlatform_Winter",
          "TransitionPlatform_Space"}},
    };
    for (const auto& [width, names] : families) {
        for (const std::string& name : names) {
            const auto picture = create(name);
            // The top two units must be nearly solid: at a width of 20 that is 40 pixels, of which
            // more than 32 must be painted.
            EXPECT_GT(coverage(*picture, {0, 0, width, 2}), 0.8) << name;
            // Only tufts and flowers stand above it, or beside it.
            EXPECT_LT(coverage(*picture, {0, -3, width, 2}), 0.5) << name;
            // A small square that starts two units beyond the right end. A picture wider than its
            // group says would fill it and fail here.
            EXPECT_LT(coverage(*picture, {width + 2, 0, 4, 4}), 0.5) << name;
        }
    }
}

TEST(Artwork, TilesMeetTheirNeighboursAndTheBandsBelowThem) {
    const struct {
        const char* name;
        // The colour that the bottom row must have throughout, or nothing where the bottom row is
        // not checked.
        std::optional<std::uint32_t> band;
        double top = 0;
    } tiles[] = {{"Background01", 0xFF88BB55},
                 {"Background02", 0xFF99CC66},
                 {"Background03", 0xFF99CCCC},
                 {"Background04"},
                 {"Background05"},
                 {"SecretBackground"},
                 {"Moon", {}, -600}};
    for (const auto& [name, band, top] : tiles) {
        SCOPED_TRACE(name);
        const auto picture = create(name);
        const Rectangle bounds = boundsOf(*picture);
        EXPECT_EQ(bounds.topLeft(), (Point{0, top}));

        const auto tile = paint(*picture, bounds);
        const int last = tile->width() - 1;
        // The steps between neighbouring columns at both edges show how much the picture changes
        // there anyway.
        const double usualStep = std::max(columnStep(*tile, 0, 1), columnStep(*tile, last - 1, last));
        // The last column is compared with the first, as they meet when the tile is repeated. With
        // edge steps of 3 and 5, the seam must stay below 6.
        EXPECT_LT(columnStep(*tile, last, 0), usualStep + 1);
        if (band) {
            // Pixels are stored row by row, so the last `width` of them are the bottom row. The
            // match is exact, since even a slight difference would show as a line against the
            // band.
            for (const std::uint32_t pixel : tile->pixels().last(tile->width()))
                ASSERT_EQ(pixel, *band);
        }
    }
}

TEST(Artwork, TheFloodsWavesJoinUpInEveryFrame) {
    const auto water = clip("FloodWater");
    for (int frame = 1; frame <= water->totalFrames(); ++frame) {
        water->gotoAndStop(frame);
        // The column after the tile is the first of the next one.
        const auto tile = paint(*water, {0, 0, 101, 50});
        // Column 100 lies just past a tile 100 wide, so it must look like column 0 for the next
        // tile to join on.
        ASSERT_LT(columnStep(*tile, 100, 0), 1) << "frame " << frame;
        ASSERT_EQ(tile->getPixel32(50, 49), 0xFF6699FF) << "frame " << frame;
    }
}

} // namespace
} // namespace tolva
