/*
 * Makes display objects from the content of a symbol. A class name decides first, then what the
 * leaf holds: a used asset, which is passed on to its own symbol, a drawing or a text. Without any
 * of these, the content becomes a clip if it has frames, or else a sprite. An Artwork refers to
 * its drawing without owning it, so the symbol must outlive the object.
 */
#include "platform/assets/Symbol.h"

#include "platform/assets/GraphicAssets.h"
#include "platform/assets/SymbolContent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/display/TextLayout.h"

namespace platform {

namespace {

/// Shows one rigid drawing of an asset.
class Artwork final : public DisplayObject {
public:
    explicit Artwork(const Drawing& drawing) : _drawing(drawing) {}

protected:
    const Drawing* drawing() const override { return &_drawing; }

private:
    const Drawing& _drawing;
};

/// The field's origin is the corner of its box, so it is moved to put its text where the artwork has it.
std::shared_ptr<TextField> createTextField(const AuthoredText& authored) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(authored.format);
    field->setText(authored.text);
    const double width = authored.width ? *authored.width : field->textWidth();
    field->setWordWrap(authored.width.has_value());
    field->setWidth(width + 2 * TextLayout::GUTTER);
    // Read after the width and the wrapping are set, since wrapping decides how many lines there
    // are.
    field->setHeight(field->textHeight() + 2 * TextLayout::GUTTER);

    // With a width of 100 and a left share of 0.5, the box begins 50 plus the gutter to the left
    // of the authored x.
    field->setX(authored.position.x - width * leftShareOf(authored.format) - TextLayout::GUTTER);
    field->setY(authored.position.y - field->baseline());
    field->shareRasters(authored.stamp);
    return field;
}

} // namespace

Symbol::Symbol(SymbolContent content) : _content(std::make_unique<SymbolContent>(std::move(content))) {}

// Defined here because the header only declares SymbolContent, and deleting one needs the whole
// type.
Symbol::~Symbol() = default;

const std::string& Symbol::assetName() const {
    return _content->assetName;
}

std::shared_ptr<DisplayObject> Symbol::create() const {
    const auto* const* used = std::get_if<const Symbol*>(&_content->leaf);
    if (!_content->className.empty()) {
        const auto factory = GraphicAssets::findFactory(_content->className);
        if (!factory)
            throw Error("The graphic " + assetName() + " names an unknown class: " + _content->className);
        // The class is given the symbol of the used asset, not the one that places it.
        return factory(used ? **used : *this);
    }
    if (used)
        return (*used)->create();
    if (const auto* drawing = std::get_if<std::unique_ptr<Drawing>>(&_content->leaf))
        return std::make_shared<Artwork>(**drawing);
    if (const auto* text = std::get_if<AuthoredText>(&_content->leaf))
        return createTextField(*text);
    return _content->frames ? std::make_shared<MovieClip>(*this) : std::make_shared<Sprite>(*this);
}

bool Symbol::isInstance(const DisplayObject& object) const {
    return object.symbol() == this;
}

} // namespace platform
