/*
 * Gives the text layout the interface of a display object. Text, formats for each character, box
 * size and wrapping are held by the layout, which is also the drawing that is painted; the field
 * itself holds the default format, which the layout copies whenever text is set. Indices are
 * checked here, because the layout looks characters up unchecked.
 */
#include "platform/display/TextField.h"

#include "platform/display/PropertyTable.h"
#include "platform/display/TextLayout.h"

namespace platform {

namespace {

using Self = TextField;
// `getProperty` and `setProperty` try this table before the inherited properties. The default
// format is read as a copy, so changing that copy does nothing until it is set again.
constexpr Property<Self> PROPERTIES[] = {
    property<Self, &Self::text, &Self::setText>("text"),
    property<Self, &Self::wordWrap, &Self::setWordWrap>("wordWrap"),
    property<Self, &Self::embedFonts, &Self::setEmbedFonts>("embedFonts"),
    property<Self, &Self::styleSheet, &Self::setStyleSheet>("styleSheet"),
    {"defaultTextFormat",
     [](const Self& field) { return Value(std::make_shared<TextFormat>(field.defaultTextFormat())); },
     [](Self& field, const Value& value) {
         // A null format is passed over.
         if (const auto format = value.as<std::shared_ptr<TextFormat>>())
             field.setDefaultTextFormat(*format);
     }},
};

// Fills each field that the layout reads without a check. Merging never empties a field, so
// formats that start from this one stay complete.
TextFormat plainFormat() {
    TextFormat format;
    format.font = TYPEFACE;
    format.size = 12;
    format.color = 0;
    format.bold = format.italic = format.underline = format.bullet = false;
    format.kerning = true;
    format.align = TextFormatAlign::Left;
    format.letterSpacing = format.leading = 0;
    format.leftMargin = format.rightMargin = format.indent = format.blockIndent = 0;
    return format;
}

} // namespace

TextField::TextField() : _layout(std::make_unique<TextLayout>()), _defaultTextFormat(plainFormat()) {
    // Even an empty field needs this call: it hands the layout the format by which it measures
    // when there are no characters.
    setText("");
}

TextField::~TextField() = default;

const std::string& TextField::text() const {
    return _layout->text();
}

void TextField::setText(const std::string& text) {
    _layout->setText(text, _defaultTextFormat);
}

int TextField::length() const {
    // There is one format per character, so this counts characters and not bytes: "é" has length 1
    // though it takes two bytes.
    return static_cast<int>(_layout->formats().size());
}

TextFormat TextField::getTextFormat(int index) const {
    return index >= 0 && index < length() ? _layout->formats()[index] : _defaultTextFormat;
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    // With neither index given the range is -1 to `length()`, and the layout raises the start to
    // 0. With only 3 given it is 3 to 4, which is one character.
    if (end < 0)
        end = begin < 0 ? length() : begin + 1;
    _layout->applyFormat(format, begin, end);
}

std::optional<Rectangle> TextField::getCharBoundaries(int index) const {
    return index >= 0 && index < length() ? std::optional(_layout->characterBox(index)) : std::nullopt;
}

void TextField::shareRasters(std::uint64_t stamp) {
    _layout->shareStamp(stamp);
}

double TextField::baseline() const {
    return _layout->baseline();
}

double TextField::textWidth() const {
    return _layout->textBox().width;
}

double TextField::textHeight() const {
    return _layout->textBox().height;
}

void TextField::setWidth(double width) {
    // The box is in unscaled units: a width of 200 at a scale of 2 or -2 makes a box 100 wide. A
    // scale of 0 has no such box, so the call is then ignored, as it is for a negative width.
    if (scaleX() != 0 && width >= 0)
        _layout->setSize({width / std::abs(scaleX()), _layout->size().y});
}

void TextField::setHeight(double height) {
    if (scaleY() != 0 && height >= 0)
        _layout->setSize({_layout->size().x, height / std::abs(scaleY())});
}

bool TextField::wordWrap() const {
    return _layout->wraps();
}

void TextField::setWordWrap(bool wrap) {
    _layout->setWraps(wrap);
}

std::optional<Value> TextField::getProperty(std::string_view name) const {
    const auto own = readProperty<Self>(PROPERTIES, *this, name);
    return own ? own : InteractiveObject::getProperty(name);
}

bool TextField::setProperty(std::string_view name, const Value& value) {
    return writeProperty<Self>(PROPERTIES, *this, name, value) || InteractiveObject::setProperty(name, value);
}

const Drawing* TextField::drawing() const {
    return _layout.get();
}

} // namespace platform
