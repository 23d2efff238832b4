/*
 * Builds the test application and its draw context at a scale of 1, and compares chosen pixels of
 * the last frame with expected colours.
 */
#include "kiv/graphics/RenderingTest.h"

#include "platform/gpu/GpuContext.h"

namespace kiv {

// The context is made from the application's stage, so `app` must stay declared before `context`.
RenderingTest::RenderingTest(bool draw)
    : app(ValueMap{{"graphics", ValueMap{{"spriteSheets",
                                          SpriteSheetLibrary::Groups{{QUADRANTS, LIGHTS, VEIL}, {SCENE}}}}}},
          {.width = SIZE,
           .height = SIZE,
           .draw = draw,
           .assetFolder = TOLVA_SOURCE_DIR "/tests/kiv/graphics/assets"}),
      context(newContext()) {
    context->initialize();
    app.step();
}

std::shared_ptr<DrawContext3D> RenderingTest::newContext() {
    return std::make_shared<DrawContext3D>(app.stage(), SIZE, SIZE, 1);
}

testing::AssertionResult RenderingTest::shows(std::initializer_list<Probe> probes) {
    // Applies to each channel by itself, so 0x7F passes for 0x80.
    constexpr int TOLERANCE = 2;
    const auto pixels = context->context()->readPixels();
    for (const auto& [x, y, color] : probes) {
        // Pixels are stored row by row: in a view 64 wide, (5, 2) is at index 133. The mask drops
        // the alpha.
        const unsigned found = pixels.at(static_cast<std::size_t>(y * context->width() + x)) & WHITE;
        for (const int shift : {0, 8, 16})
            if (std::abs(static_cast<int>(found >> shift & 0xFF) - static_cast<int>(color >> shift & 0xFF)) >
                TOLERANCE)
                return testing::AssertionFailure()
                       << (testing::Message()
                           << "(" << x << ", " << y << ") is " << std::hex << found << ", not " << color);
    }
    return testing::AssertionSuccess();
}

} // namespace kiv
