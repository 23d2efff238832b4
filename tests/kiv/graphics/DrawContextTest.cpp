/*
 * Checks how a draw context shares its GPU resources: renderers and shaders are registered by ID
 * or type, counted by their holders and removed by garbageCollect once nobody holds them. After a
 * resize or a lost GPU context, users have to acquire theirs again. Further tests count draw calls
 * to show when a batched run ends, and check vertex buffers and polygon indices.
 */
#include "kiv/game/graphics/gpu/SpriteBatch.h"
#include "kiv/game/graphics/gpu/shaders/PolygonShaders.h"
#include "kiv/graphics/RenderingTest.h"
#include "platform/display/Shape.h"
#include "support/Errors.h"

namespace kiv {
namespace {

using DrawContext = RenderingTest;

TEST_F(DrawContext, AnnouncesEachGpuContextAndAsksForRenderersAgainAfterALoss) {
    const auto next = newContext();
    std::string log;
    const auto init = next->subscribe(Event::INIT, [&](Event&) { log += "init "; });
    const auto resize = next->subscribe(Event::RESIZE, [&](Event&) { log += "resize "; });

    next->resize(80, 60, 2);
    EXPECT_EQ(errorOf([&] { next->beginDraw({}); }), "Draw context is not ready");
    next->initialize();
    EXPECT_EQ(log, "resize init ");
    // The size is in pixels already; the scale of 2 does not multiply it.
    EXPECT_EQ(next->context()->backBufferWidth(), 80);

    const auto held = next->acquireSpriteRenderer(QUADRANTS);
    log.clear();
    // The new GPU context is announced as init, then resize. The old renderer is no longer
    // registered, even though held still refers to it.
    app.loseContext();
    app.step();
    EXPECT_EQ(log, "init resize ");
    EXPECT_EQ(next->getRenderer(QUADRANTS), nullptr);

    next->deinitialize();
    app.loseContext();
    app.step();
    EXPECT_EQ(log, "init resize ");
}

TEST_F(DrawContext, NeedsAViewOnTheStage) {
    Shape view;
    EXPECT_EQ(errorOf([&] { DrawContext3D(view, 1, 1, 1); }), "View not on stage");
}

TEST_F(DrawContext, SharesARendererUntilItIsCollectedWithoutHolders) {
    const std::shared_ptr<IRenderer> renderer = context->createSpriteRenderer(QUADRANTS);
    EXPECT_EQ(context->acquireSpriteRenderer(QUADRANTS).get(), renderer.get());
    EXPECT_EQ(errorOf([&] { context->acquireAnimationRenderer(QUADRANTS); }),
              "Renderer is registered as another kind: " + QUADRANTS);

    context->releaseRenderer(QUADRANTS, *renderer);
    context->releaseRenderer(QUADRANTS, *renderer);
    // getRenderer takes a hold of its own. The second release stops at a count of 0, so the lookup
    // makes it 1 and the renderer outlasts the collection; from -1 it would only come back to 0
    // and be collected. The release further down gives this hold back.
    EXPECT_EQ(context->getRenderer(QUADRANTS), renderer);
    context->garbageCollect();
    EXPECT_EQ(context->acquireSpriteRenderer(QUADRANTS).get(), renderer.get()) << "the count went below 0";

    context->releaseRenderer(QUADRANTS, *renderer);
    context->garbageCollect();
    EXPECT_EQ(context->getRenderer(QUADRANTS), nullptr);
}

TEST_F(DrawContext, ReferencesFromBeforeAResizeDoNotTouchLaterEntries) {
    auto oldPicture = context->acquireSpriteRenderer(QUADRANTS);
    auto oldPolygons = RendererHandle(context->createColorPolygonRenderer());
    context->resize(SIZE, SIZE, 2);
    const auto picture = context->acquireSpriteRenderer(QUADRANTS);
    auto polygons = RendererHandle(context->createColorPolygonRenderer());

    // Both old handles name entries that exist again after the resize. Giving them back must not
    // lower the new counts, or the collection would remove a picture and a shader still in use.
    oldPicture.reset();
    oldPolygons.reset();
    context->garbageCollect();
    EXPECT_EQ(context->acquireSpriteRenderer(QUADRANTS).get(), picture.get());
    const auto shader = context->getShader(typeOf<ColorShader>());
    ASSERT_NE(shader, nullptr);

    // Returns the hold taken by getShader; the other one belongs to the polygon renderer.
    context->releaseShader(typeOf<ColorShader>(), *shader);
    polygons.reset();
    context->garbageCollect();
    EXPECT_EQ(context->getShader(typeOf<ColorShader>()), nullptr);
}

TEST_F(DrawContext, MayBeOutlivedByTheHoldersOfItsRenderers) {
    const auto picture = context->acquireSpriteRenderer(QUADRANTS);
    auto polygons = RendererHandle(context->createColorPolygonRenderer());
    // The exchange returns the owner as a temporary, so the context dies at the end of this
    // statement while the two handles live on. Rendering and giving back must then work without
    // it.
    const std::weak_ptr<DrawContext3D> watched = std::exchange(context, nullptr);

    EXPECT_TRUE(watched.expired());
    picture->render({});
    polygons.reset();
}

TEST_F(DrawContext, BatchesARunUntilItsTextureOrItsColourModeChanges) {
    const auto first = context->acquireSpriteRenderer(QUADRANTS);
    const auto sameSheet = context->acquireAnimationRenderer(LIGHTS);
    const auto otherTexture = context->acquireSpriteRenderer(CENTRED);
    const OptionalColorTransform plain, tinted = ColorTransform{.alphaMultiplier = 0.5};

    using Item = std::pair<IRenderer*, OptionalColorTransform>;
    // Plain sprites can join a tinted run, but a tint cannot join a plain one, which costs a
    // second call. Order is kept, so going to another texture and back takes three calls.
    const struct {
        std::vector<Item> items;
        int drawCalls;
    } cases[] = {
        {{}, 0},
        {{{first.get(), plain}, {sameSheet.get(), plain}, {first.get(), plain}}, 1},
        {{{first.get(), tinted}, {sameSheet.get(), plain}, {first.get(), tinted}}, 1},
        {{{first.get(), plain}, {sameSheet.get(), tinted}}, 2},
        {{{first.get(), plain}, {otherTexture.get(), plain}, {first.get(), plain}}, 3},
    };
    for (const auto& test : cases) {
        frame([&] {
            for (const auto& [renderer, tint] : test.items)
                renderer->render({}, tint);
        });
        EXPECT_EQ(app.drawCalls(), test.drawCalls);
    }
}

TEST_F(DrawContext, APlainRunRefusesATintAndABegunFrameDropsWhatIsPending) {
    const auto texture = context->context()->createTexture(1, 1);
    SpriteBatch& batch = context->spriteBatch();
    // Called directly, the batch throws where the renderers would start a new run. Even a default
    // ColorTransform counts as a colour.
    batch.addSprite({}, texture, {}, {});
    EXPECT_EQ(errorOf([&] { batch.addSprite({}, texture, {}, {}, ColorTransform{}); }),
              "Vertices cannot be set to colored after batch has been started");

    frame([] {});
    EXPECT_EQ(app.drawCalls(), 0);
}

TEST_F(DrawContext, VertexListsKeepTheirBufferUntilTheyOutgrowIt) {
    TextureVertexData vertices(context->context());
    const auto roomAfterFilling = [&](int count) {
        vertices.clear();
        while (vertices.count() < count)
            vertices.addVertex({}, {});
        return vertices.buffer().vertexCount();
    };
    EXPECT_EQ(roomAfterFilling(8), 8);
    EXPECT_EQ(roomAfterFilling(6), 8);
    EXPECT_GE(roomAfterFilling(9), 16) << "the buffer grows with the list, by doubling";
}

// A polygon of n points gives n - 2 triangles, and fewer than three points give none. The strip
// runs between both ends: 6 points from base 10 give 15-10-11, 15-11-12, 14-15-12 and 14-12-13.
TEST(IndexData, TriangulatesInAZigZag) {
    const struct {
        int points;
        std::vector<int> indices;
    } cases[] = {{0, {}},
                 {1, {}},
                 {2, {}},
                 {4, {13, 10, 11, 13, 11, 12}},
                 {6, {15, 10, 11, 15, 11, 12, 14, 15, 12, 14, 12, 13}}};
    for (const auto& [points, indices] : cases) {
        IndexData data(nullptr);
        data.addPolygon(10, points);
        EXPECT_EQ(std::vector<int>(data.indices().begin(), data.indices().end()), indices);
    }
}

} // namespace
} // namespace kiv
