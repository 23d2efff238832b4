/*
 * Lays text out with Pango and paints it through cairo. Setters store the text, formats, size or
 * wrapping and then call `invalidate`, which drops the finished lines; the next measurement or
 * painting builds them again in `lines`. Formats are kept per character, while Pango counts in
 * bytes, so `_offsets` translates between the two. Rasters are tied to the drawing's stamp, which
 * several layouts may share until one of them changes.
 */
#include "platform/display/TextLayout.h"

#include "platform/core/Numbers.h"
#include "platform/display/Canvas.h"
#include "platform/display/Raster.h"
#include "platform/system/Environment.h"

#include <fmt/format.h>
#include <pango/pangocairo.h>
#include <utility>

namespace platform {

namespace {

// Pango measures in whole units of 1/1024 pixel, so 12 pixels become 12288; `boxOf` goes the other
// way.
int units(double pixels) {
    return toInt32(roundHalfUp(pixels * PANGO_SCALE));
}

Rectangle boxOf(const PangoRectangle& box) {
    return Matrix()
        .scale(1.0 / PANGO_SCALE, 1.0 / PANGO_SCALE)
        .transformBounds({1.0 * box.x, 1.0 * box.y, 1.0 * box.width, 1.0 * box.height});
}

/// Without hinting or rounding, so that text has the same proportions at every scale.
PangoContext* textContext() {
    // Made on first use and then shared by the layouts for the rest of the program.
    static PangoContext* const context = [] {
        checkTypeface();
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(made, FALSE);
        return made;
    }();
    return context;
}

// `begin` and `end` are byte positions. The format must have the fields read here, as they are
// dereferenced unchecked. The list takes ownership of each attribute, and a later one replaces an
// earlier one of its kind where they overlap.
void addAttributes(PangoAttrList* list, const TextFormat& format, guint begin, guint end) {
    for (PangoAttribute* attribute : {
             pango_attr_family_new(format.font->c_str()),
             pango_attr_size_new_absolute(std::max(units(*format.size), 1)),
             pango_attr_weight_new(*format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_MEDIUM),
             pango_attr_style_new(*format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL),
             pango_attr_underline_new(*format.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE),
             pango_attr_font_features_new(*format.kerning ? "liga=0" : "liga=0,kern=0"),
         }) {
        attribute->start_index = begin;
        attribute->end_index = end;
        pango_attr_list_change(list, attribute);
    }
}

void setParagraph(PangoLayout* layout, const TextFormat& format) {
    const TextFormatAlign align = *format.align;
    // Justified text gets left alignment here and its stretching from the separate flag below.
    pango_layout_set_alignment(layout, align == TextFormatAlign::Center  ? PANGO_ALIGN_CENTER
                                       : align == TextFormatAlign::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
    pango_layout_set_justify(layout, align == TextFormatAlign::Justify);
    pango_layout_set_indent(layout, units(*format.indent));
    pango_layout_set_spacing(layout, units(*format.leading));
    if (format.tabStops && !format.tabStops->empty()) {
        PangoTabArray* tabs = pango_tab_array_new(0, FALSE);
        int index = 0;
        for (const double stop : *format.tabStops)
            pango_tab_array_set_tab(tabs, index++, PANGO_TAB_LEFT, units(stop));
        // The layout copies the tabs, so the array is freed here.
        pango_layout_set_tabs(layout, tabs);
        pango_tab_array_free(tabs);
    }
}

/// Pango's own letter spacing is shared out to both sides of a glyph and dropped at the ends of a line.
void widenGlyphs(PangoLayout* layout, const std::vector<TextFormat>& formats,
                 const std::vector<int>& offsets) {
    // Asking for the lines makes Pango break the text, so text, attributes and width must be set
    // before. The widths are changed in the layout's own lines, and would be lost if it had to
    // break them again.
    for (GSList* line = pango_layout_get_lines(layout); line; line = line->next) {
        for (GSList* link = static_cast<PangoLayoutLine*>(line->data)->runs; link; link = link->next) {
            const auto* run = static_cast<PangoGlyphItem*>(link->data);
            for (int glyph = 0; glyph < run->glyphs->num_glyphs; ++glyph) {
                // The cluster position is relative to the run, and the run's offset to the whole
                // text. For "aéb" the offsets are 0, 1, 3 and 4, so a glyph at byte 3 belongs to
                // character 2.
                const int offset = run->item->offset + run->glyphs->log_clusters[glyph];
                const auto index = std::ranges::lower_bound(offsets, offset) - offsets.begin();
                // The offsets have one entry more than the formats, for the end of the text, which
                // has no format.
                if (index < std::ssize(formats))
                    run->glyphs->glyphs[glyph].geometry.width += units(*formats[index].letterSpacing);
            }
        }
    }
}

} // namespace

void checkTypeface() {
    // The static makes the check, and its report, happen once however often this is called.
    [[maybe_unused]] static const bool checked = [] {
        if (!pango_font_map_get_family(pango_cairo_font_map_get_default(), TYPEFACE))
            report(fmt::format("The typeface {} is not installed, so another takes its place; the Debian "
                               "package fonts-quicksand has it",
                               TYPEFACE));
        return true;
    }();
}

// The share of the spare room that goes to the left of the text: none for left, justified or unset
// alignment.
double leftShareOf(const TextFormat& format) {
    if (format.align == TextFormatAlign::Center)
        return 0.5;
    return format.align == TextFormatAlign::Right ? 1 : 0;
}

// The result of one layout pass: the Pango layout, where its top-left corner goes in the field,
// and the text's box in the field's space.
struct TextLayout::Lines {
    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout{pango_layout_new(textContext()),
                                                                   &g_object_unref};
    Point origin;
    Rectangle box;
};

TextLayout::TextLayout() = default;

TextLayout::~TextLayout() {
    // Rasters under a shared stamp may still serve other layouts, so only those under a stamp of
    // its own are dropped.
    if (!_sharesStamp)
        forgetRasters(stamp());
}

void TextLayout::setText(const std::string& text, const TextFormat& format) {
    // Invalid bytes are replaced first, since stepping from character to character below relies on
    // well-formed UTF-8. The result is a new string that must be freed.
    char* valid = g_utf8_make_valid(text.c_str(), -1);
    _text = valid;
    g_free(valid);

    _offsets.clear();
    for (const char* character = _text.c_str(); *character; character = g_utf8_next_char(character))
        _offsets.push_back(static_cast<int>(character - _text.c_str()));
    _formats.assign(_offsets.size(), format);
    // The closing entry gives the last character an end as well: "é!" has offsets 0, 2 and 3 but
    // two formats.
    _offsets.push_back(static_cast<int>(_text.size()));
    _emptyFormat = format;
    invalidate();
}

void TextLayout::applyFormat(const TextFormat& format, int begin, int end) {
    // A range that reaches beyond the text at either end is cut to it, and an empty one changes no
    // format.
    for (int index = std::max(begin, 0); index < end && index < std::ssize(_formats); ++index)
        _formats[index].merge(format);
    invalidate();
}

void TextLayout::setSize(Point size) {
    _size = size;
    invalidate();
}

void TextLayout::setWraps(bool wraps) {
    _wraps = wraps;
    invalidate();
}

void TextLayout::invalidate() {
    // A layout that shared its stamp leaves the rasters to the others and stops sharing; one with
    // its own stamp drops them, as they show the old look.
    if (!std::exchange(_sharesStamp, false))
        forgetRasters(stamp());
    _lines.reset();
    markChanged();
}

void TextLayout::shareStamp(std::uint64_t stamp) {
    // Rasters made under its own stamp are dropped before that stamp is replaced. If it was
    // sharing already, the old stamp's rasters are left alone.
    if (!std::exchange(_sharesStamp, true))
        forgetRasters(this->stamp());
    setStamp(stamp);
}

// Built on demand and kept, so the reference holds until the next `invalidate`.
const TextLayout::Lines& TextLayout::lines() const {
    if (_lines)
        return *_lines;
    _lines = std::make_unique<Lines>();
    PangoLayout* layout = _lines->layout.get();
    const TextFormat& paragraph = _formats.empty() ? _emptyFormat : _formats.front();

    PangoAttrList* attributes = pango_attr_list_new();
    // The first character's format is laid under the whole text, and the others then replace it
    // from index 1 on. This also gives an empty text a font, and so a line height and a baseline.
    addAttributes(attributes, paragraph, 0, PANGO_ATTR_INDEX_TO_TEXT_END);
    for (std::size_t index = 1; index < _formats.size(); ++index)
        addAttributes(attributes, _formats[index], _offsets[index], _offsets[index + 1]);
    pango_layout_set_text(layout, _text.c_str(), -1);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    setParagraph(layout, paragraph);

    const double left = GUTTER + *paragraph.leftMargin + *paragraph.blockIndent;
    const double room = std::max(_size.x - left - *paragraph.rightMargin - GUTTER, 0.0);
    // Without a width Pango breaks lines at line breaks in the text alone.
    if (_wraps)
        pango_layout_set_width(layout, units(room));
    // Must come after the width is set and before the extents are read, so that the measured box
    // includes the letter spacing.
    widenGlyphs(layout, _formats, _offsets);

    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // Lines that do not wrap are aligned only with each other, which leaves the block to be placed.
    _lines->origin = {left + (_wraps ? 0 : (room - boxOf(logical).width) * leftShareOf(paragraph)), GUTTER};
    _lines->box = boxOf(logical).translated(_lines->origin);
    return *_lines;
}

// Pango wants the byte position, so the index must be that of an existing entry in `_offsets`.
Rectangle TextLayout::characterBox(int index) const {
    PangoRectangle box;
    pango_layout_index_to_pos(lines().layout.get(), _offsets[index], &box);
    return boxOf(box).translated(lines().origin);
}

Rectangle TextLayout::textBox() const {
    return lines().box;
}

double TextLayout::baseline() const {
    return GUTTER + pango_units_to_double(pango_layout_get_baseline(lines().layout.get()));
}

Rectangle TextLayout::bounds() const {
    const Rectangle box{0, 0, _size.x, _size.y};
    // Text larger than the field widens the bounds. Empty text is left out, because its box still
    // has the height of a line though nothing is drawn.
    return _text.empty() ? box : box.united(textBox());
}

void TextLayout::paint(Canvas& canvas) const {
    // Filled as outlines, because cairo would move each glyph to a whole pixel and spoil the spacing.
    cairo_t* cairo = canvas.cairo();
    cairo_move_to(cairo, lines().origin.x, lines().origin.y);
    pango_cairo_layout_path(cairo, lines().layout.get());
    // Also true for no characters at all, hence the test for empty formats below. One colour lets
    // the whole path be filled at once.
    if (std::ranges::all_of(_formats,
                            [&](const auto& format) { return format.color == _formats[0].color; })) {
        canvas.setPaint({_formats.empty() ? 0 : *_formats[0].color});
        cairo_fill(cairo);
        return;
    }

    // With several colours the outlines become the clip, and each character's box is filled in its
    // colour, of which just the part inside the glyphs shows. Clipping also clears the path, so
    // the rectangles start afresh.
    cairo_clip(cairo);
    for (int index = 0; index < std::ssize(_formats); ++index) {
        const Rectangle box = characterBox(index);
        canvas.setPaint({*_formats[index].color});
        cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
        cairo_fill(cairo);
    }
}

} // namespace platform
