/*
 * Checks how text is put into controls, how characters are spread over equal cells, and how case
 * is changed. Fields are altered through the utility functions and then measured again by their
 * character boundaries. Expected distances are computed from measured glyph widths, so no font
 * metrics are written down here.
 */
#include "kiv/ui/Widgets.h"
#include "kiv/ui/controls/TextFieldUtility.h"
#include "platform/display/SimpleButton.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace TextFieldUtility;

TEST(TextControls, TheFirstTextFieldOfAContainerOrEachStateOfAButtonTakesTheText) {
    const auto first = makeLabel("first", "old"), second = makeLabel("second", "old");
    const auto panel = makeGroup("panel", {makeBox("picture"), makeGroup("row", {first}), second});
    // An absent text empties the field. The search goes depth first, so the label nested in the
    // row is found before its later sibling.
    EXPECT_TRUE(setControlText(*panel, std::nullopt));
    EXPECT_EQ(first->text(), "");
    EXPECT_EQ(second->text(), "old");

    const auto over = makeLabel("over");
    const auto button = std::make_shared<SimpleButton>(makeBox("up"), over);
    EXPECT_FALSE(setControlText(*button, "Play"));
    EXPECT_EQ(over->text(), "Play");

    panel->addChild(button);
    EXPECT_EQ(getControlTextFields(*panel), (TextFields{first, second, over}));
}

TEST(TextControls, DigitsStandInEqualCellsAroundANarrowColon) {
    const auto clock = makeLabel("clock", "18:10");
    const double digit = getMaxDigitWidth(*clock);
    const double colon = getMaxCharWidth(*clock, ":");
    ASSERT_EQ(clock->text(), "18:10");
    // With digits of equal width, plain letter spacing would pass this test as well.
    ASSERT_GT(digit, getMaxCharWidth(*clock, "1"));

    // The letter spacing is set before the alignment is found wanting.
    EXPECT_EQ(errorOf([&] { setUniformTextSpacing(*clock, digit, 2, 0.0, ":"); }), "Not implemented");

    // Letter spacing widens a character's box on the right, so half of it is taken off to find the
    // middle of the glyph.
    const auto glyphCenter = [&](int index) {
        return clock->getCharBoundaries(index)->center().x -
               clock->getTextFormat(index).letterSpacing.value_or(0) / 2;
    };
    // Neighbouring centres lie half of each cell plus the gap of 2 apart. The colon's cell has its
    // own width.
    const double distances[] = {digit + 2, (digit + colon) / 2 + 2, (digit + colon) / 2 + 2, digit + 2};
    for (int index = 0; index < 4; ++index)
        EXPECT_NEAR(glyphCenter(index + 1) - glyphCenter(index), distances[index], 0.3) << "after " << index;
}

TEST(TextControls, ARowOfCellsIsCentredInTheFieldsWidth) {
    const auto score = makeLabel("score");
    TextFormat format = score->defaultTextFormat();
    format.align = TextFormatAlign::Center;
    score->setDefaultTextFormat(format);
    score->setText("181");

    setUniformTextSpacing(*score, 20, 2, 50.0);
    // Index 1 is the 8 of 181, whose middle is also the middle of three equal cells.
    const double middleDigit = score->getCharBoundaries(1)->left() + getMaxCharWidth(*makeLabel(""), "8") / 2;
    EXPECT_NEAR(score->x() + middleDigit, 50 + score->width() / 2, 0.5);
}

TEST(TextControls, CaseTransformsReachBeyondASCII) {
    EXPECT_EQ(TextTransforms::UPPER_CASE("Höst 3"), "HÖST 3");
    EXPECT_EQ(TextTransforms::LOWER_CASE("VÅR"), "vår");
    EXPECT_EQ(TextTransforms::UPPER_CASE(std::nullopt), std::nullopt);
}

} // namespace
} // namespace kiv
