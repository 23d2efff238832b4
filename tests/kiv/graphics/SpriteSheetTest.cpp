/*
 * Checks where pictures are placed on sprite sheets and how long packed sheets last. The first
 * tests work on bare sizes: a layout fills plain rows, and a plan packs tighter or falls back on
 * such rows. The later ones use the fixture without drawing, and follow sheets from their
 * assignment through packing on demand to their release by the context. Texture bounds are
 * fractions of the whole texture, so expected values are divided by its sides.
 */
#include "kiv/game/graphics/gpu/Drawing3DUtility.h"
#include "kiv/game/graphics/gpu/ParallelDrawing.h"
#include "kiv/game/graphics/gpu/SpriteRenderer.h"
#include "kiv/graphics/RenderingTest.h"
#include "platform/gpu/GpuContext.h"
#include "support/Errors.h"

namespace kiv {
namespace {

TEST(SheetLayout, FillsRowsWithAGapAndStaysWithinTheSheetWhenItsItemsDo) {
    // `lastPlace` is the corner of the last item and `extent` the size used so far, gaps included.
    // In the second case 149.25 rounds up to 150, and with a gap of 1 the next item starts at 151.
    // In the third, 1501 + 1000 exceeds 2048, so a new row starts at 100 + 1. A gap that would
    // only cross the sheet's border is not counted, which lets an item of 2048 × 2048 fit.
    const struct {
        std::vector<Point> sizes;
        Point lastPlace, extent;
        bool fits;
    } cases[] = {
        {{{10, 10}}, {0, 0}, {11, 10}, true},
        {{{149.25, 30.3}, {5, 5}}, {151, 0}, {157, 31}, true},
        {{{1500, 100}, {1000, 50}}, {0, 101}, {1501, 151}, true},
        {{{1000, 50}, {1000, 80}, {100, 40}}, {0, 81}, {2002, 121}, true},
        {{{2048, 10}}, {0, 0}, {2048, 11}, true},
        {{{2048, 10}, {5, 5}}, {0, 11}, {2048, 16}, true},
        {{{10, 10}, {2048, 10}}, {0, 11}, {2048, 22}, true},
        {{{2048, 2048}}, {0, 0}, {2048, 2048}, true},
        {{{2049, 10}}, {0, 0}, {2050, 10}, false},
        {{{2000, 1100}, {1000, 1000}}, {0, 1101}, {2001, 2101}, false},
    };
    for (int index = 0; const auto& [sizes, lastPlace, extent, fits] : cases) {
        SCOPED_TRACE(index++);
        SheetLayout layout;
        Rectangle region;
        for (const Point size : sizes)
            region = layout.add(size);
        EXPECT_EQ(region.topLeft(), lastPlace);
        // Places are whole pixels, but the region keeps the item's fractional size.
        EXPECT_EQ(region.size(), sizes.back());
        EXPECT_EQ(layout.width(), extent.x);
        EXPECT_EQ(layout.height(), extent.y);
        EXPECT_EQ(layout.fits(), fits);
    }
}

/// Whether two regions keep at least a gap between them, on the pixels that they take up.
bool keepApart(const Rectangle& one, const Rectangle& other) {
    // First coordinate that is free for a neighbour. A pixel covered in part counts as taken: from
    // 1, a width of 120.5 ends at 122, and the neighbour may start at 123.
    const auto far = [](double start, double size) { return start + std::ceil(size) + SheetLayout::GAP; };
    return far(one.x, one.width) <= other.x || far(other.x, other.width) <= one.x ||
           far(one.y, one.height) <= other.y || far(other.y, other.height) <= one.y;
}

// Compares what the textures take up, not the pixels used, since a smaller plan gains nothing if
// its texture stays the same. The product is formed in 64 bits.
std::int64_t textureArea(int width, int height) {
    return std::int64_t{Drawing3DUtility::getTextureSize(width)} * Drawing3DUtility::getTextureSize(height);
}

TEST(SheetPlan, PacksItemsOfMixedHeightsIntoLessTextureThanRowsAndKeepsAGapAllRoundEach) {
    // One tall item leaves the rest of its row empty below the short ones beside it.
    std::vector<Point> sizes{{120.5, 1000}};
    // In rows, seven of these fit beside the tall item, as an eighth would end at 2049. The other
    // 33 start below it at 1001 and carry the height well beyond 1024.
    for (int item = 0; item < 40; ++item)
        sizes.push_back({240, 90.25 + item % 3});
    const SheetPlan plan = planSheet(sizes);
    SheetLayout rows;
    for (const Point size : sizes)
        rows.add(size);

    ASSERT_TRUE(plan.fits);
    ASSERT_EQ(plan.regions.size(), sizes.size());
    EXPECT_LT(textureArea(plan.width, plan.height), textureArea(rows.width(), rows.height()));
    for (std::size_t item = 0; item < sizes.size(); ++item) {
        SCOPED_TRACE(item);
        const Rectangle& region = plan.regions[item];
        EXPECT_EQ(region.size(), sizes[item]);
        // Plans keep the gap before the first item too, whereas rows start at 0.
        EXPECT_GE(region.left(), SheetLayout::GAP);
        EXPECT_GE(region.top(), SheetLayout::GAP);
        EXPECT_LE(region.x + std::ceil(region.width) + SheetLayout::GAP, plan.width);
        EXPECT_LE(region.y + std::ceil(region.height) + SheetLayout::GAP, plan.height);
        for (std::size_t other = item + 1; other < sizes.size(); ++other)
            EXPECT_TRUE(keepApart(region, plan.regions[other])) << "and " << other;
    }
}

TEST(SheetPlan, FallsBackOnRowsWhereTheGapsAllRoundWouldNotFitOrWouldTakeALargerTexture) {
    // In the first case a gap on both sides of the wide item would need 2050 pixels, more than a
    // sheet has, so the row layout with its places at 0 and 11 is kept.
    const struct {
        std::vector<Point> sizes;
        Point lastPlace, extent;
    } cases[] = {
        {{{10, 10}, {2048, 10}}, {0, 11}, {2048, 22}},
        // A gap above and below would carry the height over 1024.
        {{{1000, 1023}}, {0, 0}, {1001, 1023}},
    };
    for (int index = 0; const auto& [sizes, lastPlace, extent] : cases) {
        SCOPED_TRACE(index++);
        const SheetPlan plan = planSheet(sizes);
        EXPECT_TRUE(plan.fits);
        EXPECT_EQ(plan.regions.back().topLeft(), lastPlace);
        EXPECT_EQ(plan.width, extent.x);
        EXPECT_EQ(plan.height, extent.y);
    }
}

using SpriteSheets = RenderingTest;

TEST_F(SpriteSheets, BeginWithEachGroupKeepClipsTogetherAndLeaveOutWhatCannotBePacked) {
    const std::string slab = "test.graphics.Slab", plates = "test.graphics.Plates";
    const std::string banner = "test.graphics.Banner", missing = "test.graphics.Missing";
    // `LIGHTS` stands in both groups and ends up with the later one. The second group opens sheet
    // 2 instead of filling up sheet 1.
    SpriteSheetLibrary sheets({{LIGHTS, slab, banner, missing, VEIL, plates}, {QUADRANTS, LIGHTS}}, 1);

    EXPECT_EQ(sheets.sheetIndexOf(slab), 0u);
    EXPECT_EQ(sheets.sheetIndexOf(VEIL), 0u);
    // Both frames of the clip must share a sheet, so it moves to the next one as a whole, while
    // the veil stays on the first.
    EXPECT_EQ(sheets.sheetIndexOf(plates), 1u);
    EXPECT_EQ(sheets.sheetIndexOf(QUADRANTS), 2u);
    EXPECT_EQ(sheets.sheetIndexOf(LIGHTS), 2u);
    EXPECT_FALSE(sheets.sheetIndexOf(banner));
    EXPECT_FALSE(sheets.sheetIndexOf(missing));
    // Assigning sheets draws nothing; a sheet is packed when data from it is first asked for.
    EXPECT_EQ(sheets.packedSheetCount(), 0);

    const auto frames = sheets.getAnimationData(*context->context(), plates)->frames;
    ASSERT_EQ(frames.size(), 2u);
    // The second frame starts after a gap, 1000 pixels of the first frame and another gap, at
    // 1002, on a sheet of 2048 × 1024.
    EXPECT_EQ(frames[1].textureBounds, (Rectangle{1002 / 2048., 1 / 1024., 1000 / 2048., 1000 / 1024.}));
    EXPECT_EQ(sheets.packedSheetCount(), 1);
}

TEST_F(SpriteSheets, OnePackedAheadInPartIsFinishedWhenAGraphicOfItIsAskedFor) {
    const std::string slab = "test.graphics.Slab";
    SpriteSheetLibrary sheets({{LIGHTS, slab, VEIL}}, 1);
    DrawingBatch batch;
    // False means that the sheet is not finished yet. The work handed to the batch is carried out
    // by `run`, and even then the veil is still to come.
    EXPECT_FALSE(sheets.packAhead(*context->context(), slab, batch, 1));
    batch.run();
    EXPECT_FALSE(sheets.isPacked(VEIL));

    // Asking for one picture completes its whole sheet, the slab included, and the part packed
    // ahead is continued rather than counted as a second sheet.
    const auto veil = sheets.getSpriteData(*context->context(), VEIL);
    ASSERT_TRUE(veil);
    EXPECT_FALSE(veil->textureBounds.isEmpty());
    EXPECT_TRUE(sheets.isPacked(slab));
    EXPECT_EQ(sheets.packedSheetCount(), 1);
}

TEST_F(SpriteSheets, LastUntilTheyAreCollectedWithoutHolders) {
    const SpriteSheetLibrary& sheets = context->spriteSheets();
    auto picture = context->acquireSpriteRenderer(QUADRANTS);
    auto clip = context->acquireAnimationRenderer(LIGHTS);
    auto clipAsPicture = context->acquireSpriteRenderer(SCENE);
    // The picture and the clip share the first sheet; the scene has the other.
    EXPECT_EQ(sheets.packedSheetCount(), 2);

    picture.reset();
    clipAsPicture.reset();
    EXPECT_EQ(sheets.packedSheetCount(), 2);
    // Releasing alone frees nothing. The collection drops the scene's sheet, which has lost its
    // only holder, while the clip still holds the one it shares with the picture.
    context->garbageCollect();
    EXPECT_EQ(sheets.packedSheetCount(), 1);

    clip.reset();
    clip = context->acquireAnimationRenderer(LIGHTS);
    context->garbageCollect();
    EXPECT_EQ(sheets.packedSheetCount(), 1) << "taking a released renderer back takes its sheet back";

    // From here on a release takes effect at once, without a collection.
    context->setAutoDisposeResources(true);
    clip.reset();
    EXPECT_EQ(sheets.packedSheetCount(), 0);
}

TEST_F(SpriteSheets, GraphicsThatCannotBeDrawnAreNamed) {
    EXPECT_EQ(errorOf([&] { context->acquireSpriteRenderer("test.graphics.Endless"); }),
              "Graphic is too large for a texture: test.graphics.Endless");
    EXPECT_EQ(errorOf([&] { context->acquireAnimationRenderer("test.graphics.Missing"); }),
              "Graphic not found: test.graphics.Missing");
}

TEST_F(SpriteSheets, ABitmapGetsTheCornerOfATextureThatFollowsItsSizeInPixels) {
    // Size and origin are in pixels, at 2 pixels per unit: -20 / 2 + 5 puts the left edge at -5,
    // and 100 × 60 pixels become 50 × 30 units.
    const auto renderer = SpriteRenderer::createFromBitmapData(*context, BitmapData(100, 60), {-20, -10}, 2);
    EXPECT_EQ(renderer->getRenderBounds(at(5, 0)), (Rectangle{-5, -5, 50, 30}));
    EXPECT_EQ(renderer->sprite().textureBounds, (Rectangle{0, 0, 100 / 128., 60 / 64.}));

    const auto texture = renderer->sprite().texture;
    // A width of 99 still calls for a texture of 128, so the same texture is filled again and only
    // the bounds within it shrink.
    renderer->setGraphicData(BitmapData(99, 60), {2, 4});
    EXPECT_EQ(renderer->sprite().texture, texture);
    EXPECT_EQ(renderer->getRenderBounds({}), (Rectangle{1, 2, 49.5, 30}));
    EXPECT_EQ(renderer->sprite().textureBounds.width, 99 / 128.);

    // One pixel more than 128 needs the next size, 256.
    renderer->setGraphicData(BitmapData(129, 60), {});
    EXPECT_EQ(renderer->sprite().texture->width(), 256);
}

} // namespace
} // namespace kiv
