/*
 * Checks the layout and painting of a text field. Positions are read back from the boundaries of
 * single characters, and colours from a bitmap, after a format is set for one character or as the
 * default.
 */
#include "platform/display/TextField.h"

#include "platform/display/BitmapData.h"

#include <gmock/gmock.h>

using namespace platform;

TEST(TextField, LetterSpacingWidensOneCharacterAndMovesThoseAfterIt) {
    for (const int index : {0, 1, 2}) {
        TextField field;
        // The text tempts a font to join f and i, and é takes two bytes in UTF-8, yet there must
        // be three characters.
        field.setText("fié");
        ASSERT_EQ(field.length(), 3);
        const Rectangle before = *field.getCharBoundaries(index);
        const double end = field.getCharBoundaries(2)->right();
        TextFormat spaced;
        // Just the spacing is set. The size of 12 found below shows that what a format leaves
        // unset stays as it was.
        spaced.letterSpacing = 5;
        field.setTextFormat(spaced, index);

        EXPECT_NEAR(field.getCharBoundaries(index)->x, before.x, 0.01);
        EXPECT_NEAR(field.getCharBoundaries(index)->width, before.width + 5, 0.01);
        EXPECT_NEAR(field.getCharBoundaries(2)->right(), end + 5, 0.01);
        EXPECT_EQ(field.getTextFormat(index).size, 12);
        EXPECT_FALSE(field.getCharBoundaries(3));
    }
}

TEST(TextField, AlignsAndWrapsInABoxThatIsSizedWithoutScaling) {
    TextField field;
    TextFormat format;
    format.align = TextFormatAlign::Right;
    field.setDefaultTextFormat(format);
    field.setText("one two three");
    field.setWidth(300);
    EXPECT_EQ(field.scaleX(), 1);
    // The width of 300 less a margin of 2 gives 298. The space counts as a character, so index 12
    // is the last letter.
    EXPECT_NEAR(field.getCharBoundaries(12)->right(), 298, 0.01);

    const double oneLine = field.textHeight();
    field.setWidth(60);
    field.setWordWrap(true);
    EXPECT_NEAR(field.textHeight(), 2 * oneLine, 0.01);
}

TEST(TextField, DrawsEachCharacterInItsColour) {
    TextField field;
    field.setText("HH");
    TextFormat red;
    red.color = 0xFF0000;
    field.setTextFormat(red, 1);
    BitmapData pixels(150, 100);
    pixels.draw(field, Matrix().scale(5, 5));
    // Smoothed edges give further colours, so the test asks for these two among them.
    EXPECT_THAT(std::vector(pixels.pixels().begin(), pixels.pixels().end()),
                testing::IsSupersetOf({0xFF000000, 0xFFFF0000}));
}
