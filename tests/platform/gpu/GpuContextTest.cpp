/*
 * Draws through the GPU context with a small textured square and reads the result back from the
 * harness. The square's helper owns the shader, texture and buffers, and shows a frame by
 * clearing, binding, blending, drawing and presenting, in that order. The tests cover uploads,
 * blending, wrapping, frames kept or sent straight to the screen, lost contexts, misuse and the
 * counting of resources.
 */
#include "platform/gpu/GpuContext.h"

#include "harness/Harness.h"
#include "platform/gpu/GpuSurface.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

constexpr int SIZE = 16;

ShaderSource tintSource(TextureWrap wrap) {
    // The transform takes four registers, 0 to 3, so the tint is at register 4. The two inputs of
    // two floats each make a vertex of four floats.
    return {.inputs = {{"pos", 2}, {"uv", 2}},
            .constants = {{"transform", 4}, {"tint"}},
            .vertex = R"(
                attribute vec2 pos, uv;
                uniform mat4 transform;
                uniform vec4 tint;
                varying vec2 place;
                varying vec4 color;
                void main() {
                    place = uv;
                    color = tint;
                    gl_Position = transform * vec4(pos, 0.0, 1.0);
                })",
            .fragment = R"(
                uniform sampler2D picture;
                varying vec2 place;
                varying vec4 color;
                void main() { gl_FragColor = texture2D(picture, place) * color; })",
            .wrap = wrap};
}

/// Draws a 4 × 4 texture, pixel for pixel, over a square of the frame.
struct Stamp {
    Stamp(GpuContext& context, float side, TextureWrap wrap = TextureWrap::Clamp)
        : context(context), shader(tintSource(wrap)), texture(context.createTexture(4, 4)),
          vertices(context.createVertexBuffer(4, 4)), indices(context.createIndexBuffer(6)) {
        // The texture is 4 texels wide, so a side of 4 gives 1 and one texel a pixel. A side of 16
        // gives 4, and coordinates beyond 1 are what the wrap setting acts on.
        const float end = side / 4;
        // Four vertices of x, y, u and v, going round from the top left. The two triangles below
        // share the diagonal from the first to the third.
        vertices->upload(
            std::array<float, 16>{0, 0, 0, 0, side, 0, end, 0, side, side, end, end, 0, side, 0, end});
        indices->upload(std::array<std::uint16_t, 6>{0, 1, 2, 0, 2, 3});
        shader.setTexture(texture);
        // A white tint leaves the texture's colours as they are, unless a test sets another after
        // binding.
        shader.setConstant(4, Float4{1, 1, 1, 1});
        context.configureBackBuffer(SIZE, SIZE);
    }

    // Binding applies the shader's own constants, so a caller that wants another tint has to set
    // it after this call.
    void bind(Point position) {
        shader.bind(context, *vertices);
        // Takes pixels with y pointing down to clip space: 0, 0 becomes -1, 1 and 16, 16 becomes
        // 1, -1. The position is added first, while the units are still pixels.
        auto transform = Matrix3D::fromMatrix(Matrix().translate(position.x, position.y));
        context.setConstant(
            0, transform.translate(-SIZE / 2.0, -SIZE / 2.0, 0).scale(2.0 / SIZE, -2.0 / SIZE, 1));
    }

    /// A frame of blue with only this on it.
    void showAt(Point position) {
        context.clear(0, 0, 1);
        bind(position);
        // These factors expect colours already multiplied by their alpha. Where the texture is
        // clear, the blue shows through.
        context.setBlendFactors(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
        context.drawTriangles(*indices, 0, 2);
        context.present();
    }

    GpuContext& context;
    Shader shader;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<VertexBuffer> vertices;
    std::shared_ptr<IndexBuffer> indices;
};

struct GpuContextTest : testing::Test {
    Harness harness{{.width = SIZE, .height = SIZE, .draw = true}};
};

TEST_F(GpuContextTest, ASmallerBitmapLandsTopLeftAndLeavesNothingOfTheLast) {
    Stamp stamp(harness.gpuContext(), 4);
    // A larger green bitmap goes in first, so texels that the next upload failed to clear would be
    // seen as green.
    stamp.texture->upload(BitmapData(3, 3, true, 0xFF00FF00));
    stamp.texture->upload(BitmapData(2, 1, true, 0xFFFF8000));
    stamp.showAt({8, 2});

    const auto picture = harness.screenshot();
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            ASSERT_EQ(picture->getPixel(x, y), y == 2 && (x == 8 || x == 9) ? 0xFF8000u : 0x0000FFu)
                << x << ", " << y;
}

TEST_F(GpuContextTest, BlendsAsTheFactorsSayWithConstantsSetAfterBinding) {
    using enum BlendFactor;
    // The source is red at an alpha of 0.2 over blue. Added whole, it leaves 0.8 of the blue,
    // 0xCC; multiplied by its alpha first, its red drops to 0x33.
    Stamp stamp(harness.gpuContext(), 4);
    stamp.texture->upload(BitmapData(4, 4, true, 0xFFFFFFFF));
    const struct {
        BlendFactor source, destination;
        std::uint32_t color;
    } cases[] = {{One, Zero, 0xFF0000},
                 {One, OneMinusSourceAlpha, 0xFF00CC},
                 {SourceAlpha, OneMinusSourceAlpha, 0x3300CC}};

    for (const auto& [source, destination, color] : cases) {
        stamp.context.clear(0, 0, 1);
        stamp.bind({});
        stamp.context.setConstant(4, Float4{1, 0, 0, 0.2F});
        stamp.context.setBlendFactors(source, destination);
        // Starting at index 3 draws vertices 0, 2 and 3, the lower left half. Pixel 0, 3 is in it
        // and pixel 3, 0 is not.
        stamp.context.drawTriangles(*stamp.indices, 3, 1);
        stamp.context.present();
        EXPECT_EQ(harness.pixel(0, 3), color);
        EXPECT_EQ(harness.pixel(3, 0), 0x0000FFu) << "only the second triangle is drawn";
        EXPECT_EQ(harness.drawCalls(), 1);
    }
}

TEST_F(GpuContextTest, TheShaderDecidesWhetherATextureRepeats) {
    for (const auto wrap : {TextureWrap::Repeat, TextureWrap::Clamp}) {
        Stamp stamp(harness.gpuContext(), SIZE, wrap);
        // One red texel sits in the corner of a 4 × 4 texture shown over 16 pixels. Pixel 12, 8 is
        // a multiple of 4 both ways, so a repeat lands on the red texel, while clamping reads the
        // clear edge.
        stamp.texture->upload(BitmapData(1, 1, true, 0xFFFF0000));
        stamp.showAt({});
        EXPECT_EQ(harness.pixel(12, 8), wrap == TextureWrap::Repeat ? 0xFF0000u : 0x0000FFu);
    }
}

TEST_F(GpuContextTest, TheLastFrameStaysUpEvenThroughAResize) {
    EXPECT_EQ(harness.pixel(0, 0), 0xFFFFFFu);
    // The helper and its resources are gone after this line, and the frame it presented must
    // remain without them.
    Stamp(harness.gpuContext(), 4).showAt({});
    harness.resize(40, 30);
    harness.gpuContext().configureBackBuffer(40, 30);
    harness.step(3);
    EXPECT_EQ(harness.pixel(39, 29), 0x0000FFu);
}

TEST_F(GpuContextTest, AFrameThatAnotherFollowsGoesOntoTheScreenAndAnyOtherStaysUp) {
    GpuContext& level = harness.gpuContext();
    Stamp stamp(level, 4);
    stamp.texture->upload(BitmapData(4, 4, true, 0xFFFFFFFF));
    enum class Drawn { Not, OnScreen, Kept };
    Drawn next = Drawn::Not;
    Point at;
    // As a level does, in the update before the screen's picture begins.
    const auto drawing = harness.stage().subscribe(Event::ENTER_FRAME, [&](Event&) {
        // The request is for the next frame, so it has to come before that frame is drawn.
        if (next == Drawn::OnScreen)
            level.drawNextFrameOnScreen();
        if (next != Drawn::Not)
            stamp.showAt(at);
    });
    const auto frameWith = [&](Drawn drawn, Point position) {
        next = drawn;
        at = position;
        harness.step();
        return harness.screenshot();
    };
    const auto same = [](const auto& first, const auto& second) {
        return std::ranges::equal(first->pixels(), second->pixels());
    };

    // The two frames that follow put the square in different corners, so a picture tells by itself
    // which frame is showing.
    const auto kept = frameWith(Drawn::Kept, {0, 0});
    EXPECT_EQ(kept->getPixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(kept->getPixel(8, 8), 0x0000FFu);

    const auto onScreen = frameWith(Drawn::OnScreen, {8, 8});
    EXPECT_EQ(onScreen->getPixel(8, 8), 0xFFFFFFu);
    EXPECT_EQ(onScreen->getPixel(0, 0), 0x0000FFu);
    EXPECT_TRUE(level.showsOnScreen());

    // Not drawn again, a frame on the screen is gone, and the one kept before it shows.
    EXPECT_TRUE(same(frameWith(Drawn::Not, {}), kept));
    // Kept or drawn on the screen, the same frame must give the same pixels.
    EXPECT_TRUE(same(frameWith(Drawn::Kept, {8, 8}), onScreen));
    EXPECT_FALSE(level.showsOnScreen());
    EXPECT_TRUE(same(frameWith(Drawn::Not, {}), onScreen)) << "kept";

    // A screen of another size shows the frame scaled, so it is drawn apart.
    harness.resize(32, 16);
    harness.step();
    // The 16 × 16 frame is stretched to 32 across, so the square's 4 pixels reach to 8 and x = 6
    // is inside it.
    EXPECT_EQ(frameWith(Drawn::OnScreen, {0, 0})->getPixel(6, 2), 0xFFFFFFu);
    EXPECT_FALSE(level.showsOnScreen());
}

TEST_F(GpuContextTest, WhatALostContextLeftBehindHarmsNothingInTheNewOne) {
    GpuSurface& surface = harness.stage().gpuSurface();
    int creations = 0;
    const auto listening = surface.subscribe(GpuSurface::CONTEXT_CREATED, [&](Event&) { ++creations; });
    // Held in an optional so that it can be destroyed at a chosen moment, after the new context is
    // in use.
    std::optional<Stamp> stale(std::in_place, harness.gpuContext(), 4);
    // A second hold on the old context, so that it outlives the loss and goes later than the
    // resources made from it.
    auto lost = surface.context();
    stale->showAt({});

    harness.loseContext();
    EXPECT_FALSE(stale->texture->isValid());
    // Still 1 straight after the loss: the new context, and its event, come with the steps that
    // follow.
    EXPECT_EQ(creations, 1);
    harness.step(2);
    EXPECT_EQ(creations, 2);

    Stamp fresh(*surface.context(), 4);
    fresh.texture->upload(BitmapData(4, 4, true, 0xFFFF0000));
    // Graphics drivers name objects by small numbers that a new context may give out again. An
    // upload, a draw or a deletion from the old context must therefore not reach the new one's
    // texture, which has to show red at the end.
    stale->texture->upload(BitmapData(4, 4, true, 0xFF00FF00));
    stale->showAt({});
    stale.reset();
    lost.reset();
    fresh.showAt({});
    EXPECT_EQ(harness.pixel(1, 1), 0xFF0000u);
}

TEST_F(GpuContextTest, MisuseIsAnErrorInsteadOfAStrayRead) {
    Stamp stamp(harness.gpuContext(), 4);
    stamp.bind({});
    // Two triangles from index 3 need 3 + 6 = 9 indices, and there are 6.
    EXPECT_THROW(stamp.context.drawTriangles(*stamp.indices, 3, 2), Error);
    // Two floats from offset 3 reach to 5, past the four floats of a vertex.
    EXPECT_THROW(stamp.context.setVertexBufferAt(0, stamp.vertices.get(), 3, 2), Error);
    EXPECT_THROW(stamp.texture->upload(BitmapData(5, 1)), Error);
    // Twenty floats are five vertices, one more than the buffer was made for.
    EXPECT_THROW(stamp.vertices->upload(std::array<float, 20>{}), Error);
    // The shader is compiled when it is first bound, so the error comes from there and not from
    // the constructor.
    EXPECT_THAT(errorOf([&] { Shader({.vertex = "nonsense"}).bind(stamp.context, *stamp.vertices); }),
                testing::StartsWith("Cannot build shader: "));
}

TEST(GpuContext, CountsDrawsAndResourcesWithoutAGpuOrAThread) {
    const auto threadCount = [] {
        // Linux lists one directory here for each thread of the process.
        return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/task"));
    };
    const auto threads = threadCount();
    Harness harness;
    const int resources = harness.gpuResourceCount();
    {
        Stamp stamp(harness.gpuContext(), 4);
        stamp.showAt({});
        EXPECT_EQ(harness.drawCalls(), 1);
        // The texture and the two buffers make three, so the shader is not among the resources
        // counted.
        EXPECT_EQ(harness.gpuResourceCount(), resources + 3);
    }
    EXPECT_EQ(harness.gpuResourceCount(), resources);
    // Not an equality, since a thread left from earlier may end in the meantime.
    EXPECT_LE(threadCount(), threads);
}

} // namespace
} // namespace platform
