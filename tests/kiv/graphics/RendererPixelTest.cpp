/*
 * Draws pictures, tiles and polygons into a 64 × 64 view and compares pixels read back with
 * expected colours. A typical test acquires renderers from the context, lets them render inside
 * `frame`, which opens and closes the drawing, and then probes the finished frame with `shows`.
 * Probes count pixels, which equal units as long as the context keeps its first scale of 1. Draw
 * calls are counted where sprites or rows must share a run, or where nothing may be drawn. Where a
 * test depends on a renderer being built anew, the old handle has to go first and the context has
 * to collect garbage.
 */
#include "kiv/game/graphics/gpu/RepeatingSpriteRenderer.h"
#include "kiv/game/graphics/gpu/SpriteSheetRenderer.h"
#include "kiv/game/graphics/gpu/StaticColorPolygonRenderer.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/graphics/RenderingTest.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/gpu/GpuContext.h"
#include "support/Errors.h"

#include <optional>

namespace kiv {
namespace {

// Leaves the colour alone and halves its opacity: red over blue becomes 0x80007F.
const ColorTransform HALF_ALPHA{.alphaMultiplier = 0.5};
// The zero multipliers wipe out the picture's own colour and the offsets put 0x008080 in its
// place, so what is left of the picture is its alpha.
const ColorTransform SOLID_TEAL{0, 0, 0, 1, 0, 0x80, 0x80, 0};

class Renderers : public PixelTest {
protected:
    // Fills one polygon at its own coordinates. The renderer is let go on return, while the frame
    // is still open, so what it has rendered must outlast it until the frame ends.
    void fillWith(unsigned color, const std::vector<Point>& points) {
        const auto polygons = RendererHandle(context->createColorPolygonRenderer());
        polygons->setFillColor(color);
        polygons->addPolygon(points);
        polygons->render({});
    }
};

TEST_F(Renderers, FramesDrawnAheadShowWhatTheClipWouldAndAreDroppedAtAnotherScale) {
    // Two frames of 1000 × 1000 units of green, in no sprite sheet.
    const std::string PLATES = "test.graphics.Plates";
    // Shrinks 1000 units to 20 pixels, so that a frame fits the view and the probe at (10, 10)
    // lies on it.
    const Matrix small = Matrix().scale(0.02, 0.02);
    // Gives each frame of the clip a drawn frame of its own and collects the pixels. The renderer
    // is local, so it has been released by the time the caller collects garbage; if it were still
    // held, the next call could not show where new frames come from.
    const auto showFrames = [&] {
        const auto renderer = context->acquireAnimationRenderer(PLATES);
        std::vector<std::vector<std::uint32_t>> shown;
        for (int index = 0; index < renderer->frameCount(); ++index) {
            frame([&] { renderer->renderFrame(index, small); });
            shown.push_back(context->context()->readPixels());
        }
        return shown;
    };
    // Taken before any offer, these pixels come from the clip itself and serve as the reference
    // for the offered frames.
    const auto drawn = showFrames();
    context->garbageCollect();
    ASSERT_EQ(drawn.size(), 2u);

    context->offerDrawnFrames(PLATES, TextureUtility::drawFrames(*TextureUtility::requireGraphic(PLATES), 1));
    EXPECT_EQ(showFrames(), drawn) << "uploaded from frames drawn ahead";
    context->garbageCollect();

    // Blank frames in place of the drawn ones show whether the offer was taken.
    for (const double scale : {1.0, 0.5}) {
        // The context stays at scale 1. Blanks offered for 1.0 match it and are shown as black;
        // those for 0.5 do not, so the clip is drawn again and shows green.
        SCOPED_TRACE(scale);
        auto blank = TextureUtility::drawFrames(*TextureUtility::requireGraphic(PLATES), scale);
        for (auto& bitmap : blank.bitmaps)
            bitmap = std::make_shared<BitmapData>(bitmap->width(), bitmap->height());
        context->offerDrawnFrames(PLATES, std::move(blank));
        {
            // The inner block ends the renderer's life before the collection below. Otherwise the
            // blank frames of the first round could still be in use in the second.
            const auto renderer = context->acquireAnimationRenderer(PLATES);
            frame([&] { renderer->renderFrame(0, small); });
        }
        if (scale == 1.0)
            EXPECT_TRUE(shows({{10, 10, BLACK}}));
        else
            EXPECT_TRUE(shows({{10, 10, GREEN}}));
        context->garbageCollect();
    }
}

TEST_F(Renderers, SpritesFollowTheirMatrixAndTheCamera) {
    const auto packed = context->acquireSpriteRenderer(QUADRANTS);
    const auto own = context->acquireSpriteRenderer(CENTRED);
    const auto oversized = context->acquireSpriteRenderer("test.graphics.Banner");

    // The camera and the sprites are shifted far in opposite directions and the shifts must cancel
    // out to the pixel: 27000 - 26998 = 2, so the first sprite covers pixels 2 to 21.
    context->beginDraw(at(0, 27000));
    packed->render(at(2, -26998));
    // A quarter turn takes (x, y) to (-y, x). Red, around (-5, -5), moves to (5, -5) and with the
    // centre at (40, 40) is found at (45, 35).
    own->render(Matrix().rotate(PI / 2).translate(40, -26960));
    oversized->render(at(-2980, -26944));
    context->endDraw();

    EXPECT_TRUE(
        shows({{2, 2, RED}, {21, 2, GREEN}, {2, 21, BLUE}, {21, 21, WHITE}, {1, 2, BLACK}, {22, 22, BLACK}}));
    EXPECT_TRUE(shows({{45, 35, RED}, {45, 45, GREEN}, {35, 35, BLUE}, {35, 45, WHITE}}));
    // The banner starts at -2980 and its last blue column is 19, so its right edge, 3000 units
    // from its left one, is placed exactly although most of it lies outside the view.
    EXPECT_TRUE(shows({{19, 60, BLUE}, {20, 60, BLACK}}));
}

// The blue channel tells coverage here: it is full on the white quarter and zero on the empty
// background.
TEST_F(Renderers, ASlantedSpriteFadesOutAtItsEdge) {
    const auto sprite = context->acquireSpriteRenderer(CENTRED);
    frame([&] { sprite->render(Matrix().rotate(0.1).translate(32, 32)); });

    // Its white lower edge crosses these columns. Cut off by its quad, it would drop from half to nothing.
    const auto pixels = context->context()->readPixels();
    // With a slant of 0.1 the edge sinks by about a tenth of a pixel per column, from about 42.2
    // to 42.7 over these six, so it crosses pixels at several depths. A value between 0x08 and
    // 0x70 means a pixel covered by less than half.
    int faint = 0;
    for (int y = 40; y < 46; ++y) {
        for (int x = 33; x < 39; ++x) {
            const unsigned blue = pixels.at(static_cast<std::size_t>(y * SIZE + x)) & BLUE;
            faint += blue > 0x08 && blue < 0x70;
        }
    }
    EXPECT_GE(faint, 2);
}

TEST_F(Renderers, SpritesAndTilesTakeATintAlike) {
    // Expected colours over a blue ground. The veil is half-transparent, so `HALF_ALPHA` leaves a
    // quarter of its red, 0x40, and three quarters of the blue, 0xBF. In the last case the green
    // offset is weighted by the final alpha as well: 255 × 0.5 gives 0x80, and 255 × 0.25 gives
    // 0x40.
    const struct {
        OptionalColorTransform tint;
        unsigned opaqueRed, translucentRed;
    } cases[] = {
        {{}, RED, 0x80007F},
        {ColorTransform{}, RED, 0x80007F},
        {HALF_ALPHA, 0x80007F, 0x4000BF},
        {ColorTransform{.redMultiplier = 0.25}, 0x400000, 0x20007F},
        {SOLID_TEAL, 0x008080, 0x0040BF},
        {ColorTransform{.alphaMultiplier = 0.5, .greenOffset = 255}, 0x80807F, 0x4040BF},
    };
    for (const bool tiles : {false, true}) {
        // The stated return type brings both kinds of handle to one, so that the cases below can
        // treat sprites and tiles alike.
        const auto acquire = [&](const std::string& id) -> RendererHandle<IRenderer> {
            if (tiles)
                return context->acquireRepeatingSpriteRenderer(id);
            return context->acquireSpriteRenderer(id);
        };
        // The handles of the first round are gone by the second, so the collection lets the tiles
        // start without the sprites' resources.
        context->garbageCollect();
        const auto opaque = acquire(QUADRANTS), translucent = acquire(VEIL);
        for (const auto& test : cases) {
            frame([&] {
                fillWith(BLUE, box(0, 0, SIZE, SIZE));
                opaque->render({}, test.tint);
                translucent->render(at(30, 0), test.tint);
            });
            EXPECT_TRUE(shows({{5, 5, test.opaqueRed}, {35, 5, test.translucentRed}})) << "tiles: " << tiles;
        }
    }
}

// Both draws come from one renderer and follow each other directly. The second passes no tint, and
// that has to mean unchanged colours, not the tint of the sprite before it.
TEST_F(Renderers, APlainSpriteInATintedRunKeepsItsColours) {
    const auto sprite = context->acquireSpriteRenderer(QUADRANTS);
    frame([&] {
        sprite->render({}, SOLID_TEAL);
        sprite->render(at(30, 0));
    });
    EXPECT_TRUE(shows({{5, 5, 0x008080}, {35, 5, RED}}));
}

TEST_F(Renderers, ARunTooLongForItsIndicesIsSplit) {
    const auto lights = context->acquireAnimationRenderer(LIGHTS);
    frame([&] {
        lights->renderFrame(0, {});
        // At four vertices each, these sprites alone make up `MAX_VERTICES`. With the one before
        // and the one after them the run is two sprites too long, which makes two draw calls. They
        // lie left of the view, so just the first and last sprite can be seen, one from either end
        // of the run.
        for (int sprite = 0; sprite < VertexBuffer::MAX_VERTICES / 4; ++sprite)
            lights->renderFrame(1, at(-100, 0));
        lights->renderFrame(2, at(20, 0));
    });
    EXPECT_TRUE(shows({{5, 5, RED}, {25, 5, BLUE}}));
    EXPECT_EQ(app.drawCalls(), 2);
}

TEST_F(Renderers, TilesRepeatFromTheCornerOfTheirBoundsPlusTheOffset) {
    const auto tiles = context->acquireRepeatingSpriteRenderer(CENTRED);
    // A tile is placed by its corner, not by the origin of its picture: as a sprite, this centred
    // picture would start at (0, 10).
    EXPECT_EQ(tiles->getRenderBounds(at(10, 20)), (Rectangle{10, 20, 20, 20}));

    // The area covers pixels 2 to 61 across and 4 to 43 down. Pixel 7 lies 5 into it; less the
    // offset of 10 that is -5, which wraps to 15 in a tile of 20 and so hits the right half,
    // green. The vertical offset is 1350 whole tiles and must change nothing.
    frame([&] { tiles->renderInBounds({2, 0, 60, 40}, {10, -27000}, at(0, 4)); });
    EXPECT_TRUE(
        shows({{7, 9, GREEN}, {17, 9, RED}, {27, 9, GREEN}, {57, 9, RED}, {57, 19, BLUE}, {47, 39, WHITE}}));
    // One probe just outside each side of the area, where a tile that is not cut off would show.
    EXPECT_TRUE(shows({{1, 9, BLACK}, {62, 9, BLACK}, {7, 3, BLACK}, {7, 44, BLACK}}));
    EXPECT_EQ(app.drawCalls(), 1);

    Shape empty;
    EXPECT_EQ(errorOf([&] { context->createRepeatingSpriteRenderer(empty); }),
              "An empty picture cannot be tiled");
}

TEST_F(Renderers, PicturesInUseArePackedAheadOfAResizeThatSplitsTheirSheet) {
    // One sheet at the first scale; at the second the veil no longer fits beside the others.
    auto picture = context->acquireSpriteRenderer(QUADRANTS);
    auto veil = context->acquireSpriteRenderer(VEIL);
    // The two pictures are listed in the same sheet group, and at scale 1 they fit on one sheet.
    EXPECT_EQ(context->spriteSheets().packedSheetCount(), 1);

    int packedAhead = 0;
    const auto again = context->subscribe(Event::RESIZE, [&](Event&) {
        // Counted before the listener asks for anything, so the number covers what the context has
        // packed by itself.
        packedAhead = context->spriteSheets().packedSheetCount();
        picture = context->acquireSpriteRenderer(QUADRANTS);
        veil = context->acquireSpriteRenderer(VEIL);
    });
    // At scale 60 a picture of 20 units takes 1200 pixels. Two of them exceed the sheet's side of
    // 2048 both side by side and one above the other.
    context->resize(SIZE, SIZE, 60);
    EXPECT_NE(context->spriteSheets().sheetIndexOf(QUADRANTS), context->spriteSheets().sheetIndexOf(VEIL));
    EXPECT_EQ(packedAhead, 2);
    // Still two: asking again found the sheets that were packed ahead, and those of the old scale
    // no longer count.
    EXPECT_EQ(context->spriteSheets().packedSheetCount(), 2);
}

TEST_F(Renderers, PicturesInUseAreDrawnAgainAtTheScaleOfAResizeBeforeTheyAreAskedFor) {
    // As graphics do: they ask again for their renderers when the context announces the resize.
    auto tiles = context->acquireRepeatingSpriteRenderer(CENTRED);
    auto sprite = context->acquireSpriteRenderer(QUADRANTS);
    int packedSheets = 0;
    const auto again = context->subscribe(Event::RESIZE, [&](Event&) {
        packedSheets = context->spriteSheets().packedSheetCount();
        tiles = context->acquireRepeatingSpriteRenderer(CENTRED);
        sprite = context->acquireSpriteRenderer(QUADRANTS);
    });
    // Each call goes on for a few milliseconds, as in a frame.
    const auto prepareFor = [&](double scale) {
        // Preparation is spread over calls, and true means that it is complete. The limit turns
        // one that does not finish into a failed assertion instead of an endless loop.
        for (int call = 0; call < 10000; ++call) {
            if (context->prepareResize(scale))
                return true;
        }
        return false;
    };
    // Drawn at once, drawn ahead while the old scale is still shown, drawn ahead for a scale that does not
    // come, and given up when no longer asked for, which draws the tiled picture again.
    const struct {
        double scale;
        std::optional<double> preparedFor;
        int framesUnasked;
    } cases[] = {{2, {}, 0}, {1.5, 1.5, 0}, {2, 1.5, 0}, {2, 2, 0}, {1, 3, 0}, {1.5, 2.5, 60}};
    for (const auto& [scale, preparedFor, framesUnasked] : cases) {
        SCOPED_TRACE(scale);
        if (preparedFor) {
            // Until the resize, drawing must go on at the old scale, so the probes in this block
            // convert units with it and not with the scale of the case.
            const double before = context->scale();
            ASSERT_TRUE(prepareFor(*preparedFor));
            // The tiled picture of the coming scale is in use already, and looks the same.
            const auto pixel = [&](double units) { return static_cast<int>(units * before); };
            // Runs once more than `framesUnasked`, so even a count of 0 checks one frame after the
            // preparation.
            for (int frames = 0; frames <= framesUnasked; ++frames) {
                frame([&] { tiles->renderInBounds({0, 0, 30, 30}, {}); });
                EXPECT_TRUE(shows({{pixel(5), pixel(5), RED}, {pixel(15), pixel(15), WHITE}}));
            }
        }
        context->resize(SIZE, SIZE, scale);
        // The listener took this count before reacquiring anything: the sheet has to be there
        // whether the right scale, another one or none was prepared.
        EXPECT_EQ(packedSheets, 1);
        const auto pixel = [&](double units) { return static_cast<int>(units * scale); };
        frame([&] { tiles->renderInBounds({0, 0, 30, 30}, {}); });
        // At scale 1.5 a probe at 5 units falls on pixel 7 and one at 25 on pixel 37. The last
        // probe is 5 units into the second tile both ways, so it shows red again.
        EXPECT_TRUE(shows({{pixel(5), pixel(5), RED},
                           {pixel(15), pixel(5), GREEN},
                           {pixel(5), pixel(15), BLUE},
                           {pixel(15), pixel(15), WHITE},
                           {pixel(25), pixel(25), RED}}));
        frame([&] { sprite->render(at(5, 5)); });
        EXPECT_TRUE(shows({{pixel(10), pixel(10), RED},
                           {pixel(20), pixel(10), GREEN},
                           {pixel(10), pixel(20), BLUE},
                           {pixel(20), pixel(20), WHITE},
                           {pixel(3), pixel(3), BLACK}}));
    }
}

TEST_F(Renderers, ASingleRowOfTilesShowsNothingOfItsOppositeEdge) {
    const auto tiles = context->acquireRepeatingSpriteRenderer(CENTRED);
    // The row's top edge is at 4.4 and the centre of pixel row 4 at 4.5, so filtering there
    // reaches beyond the picture. If the texture wrapped round, blue from the lower edge would mix
    // into the red.
    frame([&] { tiles->renderInBounds({0, 0, 60, 20}, {}, at(0, 4.4)); });
    EXPECT_TRUE(shows({{5, 4, RED}, {5, 23, BLUE}}));
}

/// 32 × 64: a quarter without paint, a quarter of half-transparent blue and a half of green.
BitmapData hill() {
    BitmapData bitmap(32, 64);
    bitmap.fillRect({0, 16, 32, 16}, 0x800000FF);
    bitmap.fillRect({0, 32, 32, 32}, 0xFF00FF00);
    return bitmap;
}

TEST_F(Renderers, TilesKnowWhichOfTheirRowsArePaintedAndWhichAreOpaque) {
    RepeatingSpriteRenderer tiles(*context, hill(), {});
    // With one tile in height, row r of the picture lies at 100 + r: paint starts at 116 and
    // opaque rows at 132. The results may deviate only in the cautious direction, paint too early
    // or opaque too late, so that rows left out on their strength lose nothing.
    const auto [painted, opaque] = tiles.rowsInBounds({0, 100, 64, 64}, {});
    // Filtering and a margin for rounding widen the paint and narrow the opaque rows by a few units.
    EXPECT_GE(painted.top, 112);
    EXPECT_LE(painted.top, 116);
    EXPECT_EQ(painted.bottom, 164);
    EXPECT_GE(opaque.top, 132);
    EXPECT_LE(opaque.top, 135);
    EXPECT_EQ(opaque.bottom, 164);

    // Two tiles high, the unpainted rows of the second come between the opaque rows of the first
    // and its own. A single span cannot express that, so no row is reported as opaque.
    const auto repeated = tiles.rowsInBounds({0, 100, 64, 128}, {});
    EXPECT_EQ(repeated.painted, (RowSpan{100, 228})) << "tiled downward, every row may be painted";
    EXPECT_TRUE(repeated.opaque.isEmpty());
    const auto solid = context->acquireRepeatingSpriteRenderer(QUADRANTS);
    // Neither the offset nor the tile borders matter when the whole picture is opaque: the span is
    // that of the bounds, 5 to 55.
    EXPECT_EQ(solid->rowsInBounds({0, 5, 60, 50}, {3, 7}).opaque, (RowSpan{5, 55}))
        << "opaque wherever tiled";

    BitmapData line(32, 1);
    line.fillRect({0, 0, 32, 1}, 0x800000FF);
    const RepeatingSpriteRenderer stretched(*context, line, {});
    EXPECT_EQ(stretched.rowsInBounds({0, 5, 60, 50}, {}).painted, (RowSpan{5, 55}))
        << "a single row stretched over the bounds";
}

TEST_F(Renderers, TilesDrawAnyOfTheirRowsAsTheWholeWouldInOneCall) {
    RepeatingSpriteRenderer tiles(*context, hill(), {});
    const Rectangle bounds{0, 0, 64, 64};
    // The red ground makes unpainted and half-transparent rows tell apart: the first leave it as
    // it is, the second mix with it.
    const auto drawn = [&](const std::function<void()>& draw) {
        frame([&] {
            fillWith(RED, box(0, 0, SIZE, SIZE));
            draw();
        });
        return context->context()->readPixels();
    };

    const auto whole = drawn([&] { tiles.renderInBounds(bounds, {}); });
    // Compared pixel for pixel, without the tolerance of `shows`, so a seam between opaque and
    // blended rows would be noticed.
    EXPECT_EQ(drawn([&] { tiles.renderPaintedRowsInBounds(bounds, {}, {0, 64}); }), whole);
    EXPECT_EQ(app.drawCalls(), 2) << "the fill and the tiles";
    EXPECT_TRUE(shows({{5, 5, RED}, {5, 24, 0x7F007F}, {5, 50, GREEN}}));

    // The span ends at 40, between the probes at 38, still green, and 42, where the ground
    // remains.
    drawn([&] { tiles.renderRowsInBounds(bounds, {}, {0, 40}); });
    EXPECT_TRUE(shows({{5, 24, 0x7F007F}, {5, 38, GREEN}, {5, 42, RED}})) << "nothing below the rows";
    // Rows that are opaque in the picture must still be blended once a tint lowers their alpha.
    // Half green over red gives 0x7F7F00.
    drawn([&] { tiles.renderPaintedRowsInBounds(bounds, {}, {0, 64}, {}, HALF_ALPHA); });
    EXPECT_TRUE(shows({{5, 50, 0x7F7F00}})) << "a faded tile lets what lies behind it show";
}

TEST_F(Renderers, EveryKindLiesAboveWhatWasDrawnBeforeIt) {
    const auto lights = context->acquireAnimationRenderer(LIGHTS);
    const auto tiles = context->acquireRepeatingSpriteRenderer(CENTRED);
    StaticColorPolygonRenderer flat(*context, 0xFFFF00);
    flat.addPolygon(box(25, 0, 10, 10));

    // Each strip starts 5 units right of the one before and covers half of it, and neighbours are
    // of different kinds. Each probe sits where a strip lies over its predecessor, except the
    // first, so a run that is held back while another kind is drawn would surface in the wrong
    // order.
    frame([&] {
        lights->renderFrame(1, {});
        tiles->renderInBounds({5, 0, 10, 10}, {});
        lights->renderFrame(2, at(10, 0));
        fillWith(0xFF00FF, box(15, 0, 10, 10));
        lights->renderFrame(3, at(20, 0));
        flat.render({});
        lights->renderFrame(1, at(30, 0));
    });
    EXPECT_TRUE(shows({{2, 5, GREEN},
                       {7, 5, RED},
                       {12, 5, BLUE},
                       {17, 5, 0xFF00FF},
                       {22, 5, WHITE},
                       {27, 5, 0xFFFF00},
                       {32, 5, GREEN}}));
}

TEST_F(Renderers, PolygonsKeepTheColoursTheyWereAddedWith) {
    const auto polygons = context->createColorPolygonRenderer();
    polygons->setFillColor(0x330033);
    polygons->addPolygon(box(0, 0, 20, 10));
    // Colour and alpha apply to polygons added from here on; the one already added keeps its own.
    polygons->setFillColor(WHITE);
    polygons->setFillAlpha(0.5);
    polygons->addPolygon(box(10, 0, 20, 10));

    frame([&] { polygons->render(at(0, 10)); });
    // Where they overlap, half white over 0x33 gives (51 + 255) / 2 = 153, or 0x99, and over the
    // missing green 0x80.
    EXPECT_TRUE(shows({{5, 15, 0x330033}, {15, 15, 0x998099}, {25, 15, 0x808080}, {5, 5, BLACK}}));
    EXPECT_EQ(app.drawCalls(), 1);

    // The tint works on the stored colour: 0x33 doubled is 0x66, no green plus 0x40 is 0x40, and
    // blue stays.
    frame([&] { polygons->render({}, ColorTransform{.redMultiplier = 2, .greenOffset = 0x40}); });
    EXPECT_TRUE(shows({{5, 5, 0x664033}}));
}

TEST_F(Renderers, OutlinesAreCentredOnTheirEdgesAndSkipEdgesWithoutLength) {
    const auto polygons = context->createColorPolygonRenderer();
    polygons->setFillAlpha(0);
    polygons->setLineColor(GREEN);
    polygons->setLineAlpha(1);
    polygons->setLineThickness(4);

    for (const bool closed : {false, true}) {
        // Without this the open outline would stay and be drawn along with the closed one.
        polygons->clear();
        // The repeated point makes an edge without length, which has no direction to widen the
        // line across.
        polygons->addPolygon(std::vector<Point>{{10, 10}, {40, 10}, {40, 10}, {40, 40}, {10, 40}}, closed);
        frame([&] { polygons->render({}); });
        // A thickness of 4 around y = 10 reaches from 8 to 12, so pixel rows 8 to 11 are painted.
        EXPECT_TRUE(
            shows({{20, 7, BLACK}, {20, 8, GREEN}, {20, 11, GREEN}, {20, 12, BLACK}, {41, 20, GREEN}}));
        // The left edge exists only when the outline is closed. Edges end at their points, so the
        // outer corner at (9, 9) stays empty either way, and the left bound moves from 10 to 8
        // only with the closing edge.
        EXPECT_TRUE(shows({{9, 25, closed ? GREEN : BLACK}, {9, 9, BLACK}, {25, 25, BLACK}}));
        EXPECT_EQ(polygons->getRenderBounds({}), Rectangle::fromEdges(closed ? 8 : 10, 8, 42, 42));
    }
}

TEST_F(Renderers, ShapesWithoutAreaDrawNothing) {
    const auto polygons = context->createColorPolygonRenderer();
    const auto filled = context->acquireGraphicPolygonRenderer(QUADRANTS);
    // No point, one point and a mere line: too few to form a triangle.
    for (const auto& points : {std::vector<Point>{}, {{1, 1}}, {{1, 1}, {9, 9}}}) {
        polygons->addPolygon(points);
        filled->addPolygon(points);
    }
    Shape empty;
    // An empty picture is accepted here, unlike for tiles, which need a size to repeat.
    const auto sprite = context->createSpriteRendererWithGraphic(empty);

    frame([&] {
        polygons->render({});
        filled->render({});
        sprite->render({});
    });
    EXPECT_EQ(app.drawCalls(), 0);
    EXPECT_FALSE(polygons->getPolygonRenderBounds({}));
}

TEST_F(Renderers, APictureFillsPolygonsWhoseCallerHasDroppedThePoints) {
    const auto filled = context->acquireGraphicPolygonRenderer(QUADRANTS);
    // The points are a temporary that is gone after this statement, while rendering comes later,
    // so the renderer has to own them.
    filled->addPolygon(box(6, 0, 12, 20));

    frame([&] {
        filled->render({});
        // The offset shifts the picture inside the polygon, which itself covers 36 to 48. The
        // picture starts at 35, so pixel 42 is 7 units into it and red; without the offset it
        // would be 12 units in and green.
        filled->renderWithOffset(at(30, 0), {}, NORMAL_BLEND_MODE, {5, 0});
    });
    EXPECT_TRUE(shows({{5, 5, BLACK}, {7, 5, RED}, {12, 5, GREEN}, {12, 15, WHITE}, {18, 5, BLACK}}));
    EXPECT_TRUE(shows({{35, 5, BLACK}, {42, 5, RED}, {47, 5, GREEN}}));
    EXPECT_EQ(filled->getRenderBounds(at(1, 2)), (Rectangle{7, 2, 12, 20}));
}

TEST_F(Renderers, StaticPolygonsMoveButNeverDrawBeyondTheirFirstTriangles) {
    StaticColorPolygonRenderer flat(*context, BLUE);
    // Replaces the polygons but keeps the renderer, and with it the triangles made for the first
    // set.
    const auto redraw = [&](const std::vector<std::vector<Point>>& polygons,
                            const OptionalColorTransform& tint = {}) {
        flat.clear();
        for (const auto& points : polygons)
            flat.addPolygon(points);
        frame([&] { flat.render({}, tint); });
    };

    redraw({box(0, 0, 10, 10)});
    EXPECT_TRUE(shows({{5, 5, BLUE}}));

    // The first box gave two triangles over four vertices, and these are all that is drawn. The
    // first of the new boxes takes them over at its new place; the second gets none.
    redraw({box(20, 0, 10, 10), box(40, 0, 10, 10)},
           ColorTransform{.alphaMultiplier = 0.5, .redOffset = 255});
    EXPECT_TRUE(shows({{5, 5, BLACK}, {25, 5, 0x800080}, {45, 5, BLACK}}));

    // A tint without any alpha leaves nothing to see, and the draw call is saved.
    redraw({box(0, 0, 10, 10)}, ColorTransform{.alphaMultiplier = 0});
    EXPECT_EQ(app.drawCalls(), 0);
    redraw({{{0, 0}, {10, 0}, {0, 10}}});
    EXPECT_EQ(app.drawCalls(), 0) << "the stored triangles name a fourth vertex";
}

TEST_F(Renderers, OneContextDrawsOnWhenAnotherThatSharesItsGpuIsDisposed) {
    const int resources = app.gpuResourceCount();
    // The helpers `frame` and `shows` use `context`, so from here on they work on the new one,
    // while the fixture's first context lives on as `old`.
    const auto old = std::exchange(context, newContext());
    context->initialize();
    const auto oldSprite = old->acquireSpriteRenderer(QUADRANTS);
    const auto sprite = context->acquireSpriteRenderer(QUADRANTS);
    old->beginDraw({});
    oldSprite->render(at(30, 0));
    old->endDraw();

    // Disposing in the middle of the frame is the hard case: the sprite has been rendered but the
    // frame is not finished, and its resources must survive the other context's end.
    frame([&] {
        sprite->render({});
        old->dispose();
    });
    EXPECT_TRUE(shows({{5, 5, RED}, {35, 5, BLACK}}));

    context->dispose();
    EXPECT_LE(app.gpuResourceCount(), resources + 1) << "only the surface's own frame may be left";
}

} // namespace
} // namespace kiv
