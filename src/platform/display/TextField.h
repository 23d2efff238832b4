#pragma once

#include "platform/display/InteractiveObject.h"
#include "platform/display/TextFormat.h"

namespace platform {

class TextLayout;

/// Shows text in a box whose top-left corner is its origin. Text that does not fit is not cut off.
/// Text is UTF-8, and indices count characters.
class TextField : public InteractiveObject {
public:
    TextField();
    ~TextField() override;

    const std::string& text() const;
    /// Every character gets the default format.
    void setText(const std::string& text);
    int length() const;

    /// The format of text that is set from now on.
    const TextFormat& defaultTextFormat() const { return _defaultTextFormat; }
    void setDefaultTextFormat(const TextFormat& format) { _defaultTextFormat.merge(format); }
    /// The format of one character; the default format where there is none.
    TextFormat getTextFormat(int index = 0) const;
    /// Applies to the characters from `begin` up to `end`: by default all of them, or only `begin`.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    /// The box of one character, letter spacing included, in the field's own space.
    std::optional<Rectangle> getCharBoundaries(int index) const;

    /// How far the first line's baseline lies below the top of the box.
    double baseline() const;
    double textWidth() const;
    double textHeight() const;
    /// These size the box, and leave the scale alone.
    void setWidth(double width) override;
    void setHeight(double height) override;
    bool wordWrap() const;
    void setWordWrap(bool wrap);
    /// For fields made alike from one piece of artwork, which look alike and so may share their rasters
    /// until they change. The stamp comes from `Drawing::newStamp`.
    void shareRasters(std::uint64_t stamp);

    /// Kept for the application: text is always drawn from the font's outlines.
    bool embedFonts() const { return _embedFonts; }
    void setEmbedFonts(bool embed) { _embedFonts = embed; }
    /// Kept for the application: the field does not read it.
    const std::shared_ptr<Object>& styleSheet() const { return _styleSheet; }
    void setStyleSheet(std::shared_ptr<Object> sheet) { _styleSheet = std::move(sheet); }

    std::optional<Value> getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Value& value) override;

protected:
    const Drawing* drawing() const override;

private:
    std::unique_ptr<TextLayout> _layout;
    TextFormat _defaultTextFormat;
    std::shared_ptr<Object> _styleSheet;
    bool _embedFonts = false;
};

} // namespace platform
