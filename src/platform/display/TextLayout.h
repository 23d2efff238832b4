#pragma once

#include "platform/display/Drawing.h"
#include "platform/display/TextFormat.h"

namespace platform {

/// The game's typeface.
inline constexpr const char* TYPEFACE = "Quicksand";

/// Says so on standard error, once, when the typeface is not installed and another will stand in.
void checkTypeface();

/// The share of a line's spare room that lies to its left.
double leftShareOf(const TextFormat& format);

/// The formatted characters of a text field in their box. They are set when they are first measured.
class TextLayout final : public Drawing {
public:
    /// The space between the box and the text.
    static constexpr double GUTTER = 2;

    TextLayout();
    ~TextLayout() override;

    const std::string& text() const { return _text; }
    /// `format` must have every field that changes the look of text.
    void setText(const std::string& text, const TextFormat& format);
    /// One for each character.
    const std::vector<TextFormat>& formats() const { return _formats; }
    void applyFormat(const TextFormat& format, int begin, int end);

    Point size() const { return _size; }
    void setSize(Point size);
    bool wraps() const { return _wraps; }
    void setWraps(bool wraps);

    Rectangle characterBox(int index) const;
    Rectangle textBox() const;
    /// Of the first line, from the top of the box.
    double baseline() const;

    /// Takes the stamp of the layouts that are made alike from the same artwork, and with it their rasters,
    /// until it changes.
    void shareStamp(std::uint64_t stamp);

    Rectangle bounds() const override;
    void paint(Canvas& canvas) const override;
    /// Its rasters are kept until it changes, since laying text out and filling its outlines takes
    /// many times as long as copying pixels.
    bool isCostly() const override { return true; }

private:
    struct Lines;

    const Lines& lines() const;
    void invalidate();

    std::string _text;
    std::vector<TextFormat> _formats;
    /// Where each character begins in the text, and lastly where the text ends.
    std::vector<int> _offsets;
    TextFormat _emptyFormat;
    Point _size{100, 100};
    bool _wraps = false;
    /// The rasters of a shared stamp serve the other layouts too, so they outlast this one.
    bool _sharesStamp = false;
    mutable std::unique_ptr<Lines> _lines;
};

} // namespace platform
