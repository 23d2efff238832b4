#include "platform/display/Fixtures.h"
#include "platform/system/GlWindow.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WindowPlacement, TheWholeFrameFitsTheUsableAreaAtTheLargestSizeOfTheShapeAskedFor) {
    constexpr WindowFrame TITLE_BAR{.top = 20, .left = 1, .bottom = 5, .right = 1};
    const struct {
        Rectangle usable;
        WindowFrame frame;
        Rectangle place;
    } cases[] = {
        {{0, 0, 1920, 1080}, TITLE_BAR, {320, 187, 1280, 720}},
        {{0, 0, 1366, 768}, TITLE_BAR, {43, 31, 1280, 720}},
        {{0, 0, 1280, 720}, {}, {0, 0, 1280, 720}},
        // Too low with the title bar, or beside a panel: the height sets the size.
        {{0, 0, 1280, 720}, TITLE_BAR, {22, 20, 1235, 695}},
        {{0, 32, 1366, 736}, TITLE_BAR, {51, 52, 1264, 711}},
        // Too narrow: the width does.
        {{1920, 0, 1024, 768}, TITLE_BAR, {1921, 104, 1022, 574}},
        {{0, 0, 800, 480}, TITLE_BAR, {1, 23, 798, 448}},
        // No room at all still leaves a window.
        {{0, 0, 2, 20}, TITLE_BAR, {1, 17, 1, 1}},
    };
    for (const auto& [usable, frame, place] : cases) {
        SCOPED_TRACE(testing::PrintToString(usable));
        EXPECT_EQ(placeWindow(1280, 720, usable, frame), place);
    }
}

} // namespace
} // namespace platform
