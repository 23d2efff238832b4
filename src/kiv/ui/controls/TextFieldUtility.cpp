/*
 * Hands a text to whichever part of a control can take it, and measures and respaces the
 * characters of text fields. Setting a text tries the control itself first and then works down
 * through button states or children. The spacing code reads character boxes from the field and
 * writes letter spacing back one character at a time, so the field must already hold the text that
 * is to be spaced.
 */
#include "kiv/ui/controls/TextFieldUtility.h"

#include "kiv/ui/controls/ControlUtility.h"
#include "kiv/ui/controls/ITextControl.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/SimpleButton.h"

namespace kiv::TextFieldUtility {
namespace {

Rectangle boxOf(const TextField& field, int index) {
    return field.getCharBoundaries(index).value_or(Rectangle{});
}

double letterSpacingOf(const TextField& field, int index) {
    return field.getTextFormat(index).letterSpacing.value_or(0);
}

// The box is taken to include the character's letter spacing, hence the subtraction: a box of 9
// with a spacing of 2 holds a glyph of 7.
double glyphWidthOf(const TextField& field, int index) {
    return boxOf(field, index).width - letterSpacingOf(field, index);
}

/// For each character of a UTF-8 text, whether it is one of `characters`.
std::vector<bool> markCharacters(std::string_view text, std::string_view characters) {
    std::vector<bool> marks;
    for (std::size_t begin = 0, end = 0; begin < text.size(); begin = end) {
        // Steps over continuation bytes, which have the form 10xxxxxx, so that a three-byte
        // character gives one mark and the marks line up with the character indexes used on the
        // field.
        do
            ++end;
        while (end < text.size() && (text[end] & 0xC0) == 0x80);
        marks.push_back(characters.find(text.substr(begin, end - begin)) != std::string_view::npos);
    }
    return marks;
}

/// Changes a character's letter spacing by what the distance to its successor lacks.
void setDistanceToNext(TextField& field, int index, double distance) {
    const double present = boxOf(field, index + 1).center().x - boxOf(field, index).center().x;
    TextFormat format;
    format.letterSpacing = letterSpacingOf(field, index) + (distance - present);
    field.setTextFormat(format, index);
}

bool setButtonText(const SimpleButton& button, const ControlText& text) {
    // The other states get the text even when the up state is missing or refuses it.
    const bool taken = button.upState() && setControlText(*button.upState(), text);
    for (const auto& state : {button.overState(), button.downState(), button.hitTestState()}) {
        if (state)
            setControlText(*state, text);
    }
    return taken;
}

} // namespace

bool setControlText(DisplayObject& control, const ControlText& text) {
    if (auto* field = as<TextField>(&control)) {
        field->setText(text.value_or(""));
        return true;
    }
    if (auto* textControl = as<ITextControl>(&control)) {
        textControl->setText(text);
        return true;
    }
    if (control.setProperty("text", text))
        return true;
    if (const auto* button = as<SimpleButton>(&control))
        return setButtonText(*button, text);

    const auto* container = as<DisplayObjectContainer>(&control);
    // Stops at the first child that takes the text. The copied list keeps the loop valid if
    // setting a text changes the container's children.
    return container && std::ranges::any_of(std::vector(container->children()),
                                            [&](const auto& child) { return setControlText(*child, text); });
}

TextFields getControlTextFields(DisplayObject& control) {
    return ControlUtility::getChildControlsByType<TextField>(control);
}

void appendControlTextFields(DisplayObject& control, TextFields& fields) {
    std::ranges::copy(getControlTextFields(control), std::back_inserter(fields));
}

double getMaxCharWidth(TextField& field, const std::string& characters) {
    // Measuring overwrites the field's text, so it is kept here and put back afterwards.
    const std::string text = field.text();
    field.setText(characters);
    double widest = 0;
    for (int index = 0; index < field.length(); ++index)
        widest = std::max(widest, glyphWidthOf(field, index));
    field.setText(text);
    return widest;
}

double getMaxDigitWidth(TextField& field) {
    return getMaxCharWidth(field, "0123456789");
}

void setUniformTextSpacing(TextField& field, double cellWidth, double spacing, std::optional<double> x,
                           std::string_view ownWidthCharacters) {
    const std::vector<bool> hasOwnWidth = markCharacters(field.text(), ownWidthCharacters);
    if (hasOwnWidth.empty())
        return;
    const auto widthOf = [&](int index) {
        return hasOwnWidth[index] ? glyphWidthOf(field, index) : cellWidth;
    };

    const int last = static_cast<int>(hasOwnWidth.size()) - 1;
    // With a cell of 10, a spacing of 2 and a colon of own width 4, "1:2" gets the distance 2 +
    // (10 + 4) / 2 = 9 twice and a total of 10 + 2 + 4 + 2 + 10 = 28.
    double total = 0;
    for (int index = 0; index < last; ++index) {
        // Of two neighbours, one always counts as a whole cell.
        const double otherWidth = widthOf(hasOwnWidth[index] ? index : index + 1);
        total += widthOf(index) + spacing;
        setDistanceToNext(field, index, spacing + (cellWidth + otherWidth) / 2);
    }
    total += widthOf(last);

    if (!x)
        return;
    if (field.defaultTextFormat().align != TextFormatAlign::Center)
        throw Error("Not implemented");
    // Adds the margin left of the centred row and the gap before the first glyph in its cell, then
    // takes off the glyph's place inside the field. With x 100, width 60, total 28, cell 10, glyph
    // 6 and left 17, this gives 100 + 16 + 2 - 17 = 101.
    field.setX(*x + (field.width() - total) / 2 + (cellWidth - glyphWidthOf(field, 0)) / 2 -
               boxOf(field, 0).left());
}

std::shared_ptr<TextFormat> cloneTextFormat(const TextFormat& format) {
    return std::make_shared<TextFormat>(format);
}

} // namespace kiv::TextFieldUtility
