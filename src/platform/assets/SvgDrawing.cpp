#include "platform/assets/SvgDrawing.h"

#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Canvas.h"
#include "platform/display/Raster.h"

#include <deque>
#include <librsvg/rsvg.h>
#include <mutex>

namespace platform {

namespace {

[[noreturn]] void fail(GError* cause) {
    const std::string message = cause ? cause->message : "unknown error";
    g_clear_error(&cause);
    throw Error("Cannot draw the artwork: " + message);
}

std::shared_ptr<RsvgHandle> parse(const std::string& text) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!handle)
        fail(error);
    return {handle, &g_object_unref};
}

/// Enough for the pictures of a sprite sheet or a screen to come from a few documents in turn.
constexpr std::size_t PARSED_DOCUMENTS = 8;

/// The documents that stay parsed, the one used last at the front.
struct Parsed {
    const void* document;
    bool solid;
    std::shared_ptr<RsvgHandle> handle;
};

/// Each is used with the lock held, since the documents are drawn on several threads.
std::deque<Parsed>& parsedDocuments() {
    // Never destroyed, since documents in static storage may outlive it.
    static auto& parsed = *new std::deque<Parsed>;
    return parsed;
}

std::mutex& parsedDocumentsLock() {
    static auto& lock = *new std::mutex;
    return lock;
}

void keepParsed(Parsed parsed) {
    const std::scoped_lock lock(parsedDocumentsLock());
    auto& kept = parsedDocuments();
    kept.push_front(std::move(parsed));
    if (kept.size() > PARSED_DOCUMENTS)
        kept.pop_back();
}

void forgetParsed(const void* document) {
    const std::scoped_lock lock(parsedDocumentsLock());
    std::erase_if(parsedDocuments(),
                  [document](const Parsed& parsed) { return parsed.document == document; });
}

} // namespace

SvgDocument::~SvgDocument() {
    forgetParsed(this);
}

void SvgDocument::load(std::string text, std::string solidText, const Rectangle& viewBox,
                       bool hasPixelEffects) {
    _text = std::move(text);
    _solidText = std::move(solidText);
    _viewBox = viewBox;
    _hasPixelEffects = hasPixelEffects;
    forgetParsed(this);
    // A fault shows at once, and the first drawing is seldom far off.
    keepParsed({this, false, parse(_text)});
}

SvgDocument::Handle SvgDocument::handle(bool solid) const {
    // The caller holds this document's lock, so no other thread parses it meanwhile; and the handle that it
    // gets stays valid even when other threads push it out of the list.
    solid = solid && !_solidText.empty();
    {
        const std::scoped_lock lock(parsedDocumentsLock());
        auto& kept = parsedDocuments();
        const auto found = std::ranges::find_if(
            kept, [&](const Parsed& parsed) { return parsed.document == this && parsed.solid == solid; });
        if (found != kept.end()) {
            std::rotate(kept.begin(), found, found + 1);
            return kept.front().handle;
        }
    }
    Handle parsed = parse(solid ? _solidText : _text);
    keepParsed({this, solid, parsed});
    return parsed;
}

void SvgDocument::paint(const std::string& fragment, Canvas& canvas) const {
    const std::scoped_lock lock(_mutex);
    render(handle(false), fragment, canvas);
}

Rectangle SvgDocument::measure(const std::string& fragment) const {
    const std::scoped_lock lock(_mutex);
    return _viewBox.intersection(_hasPixelEffects ? measurePixels(fragment) : measureOutlines(fragment));
}

void SvgDocument::render(const Handle& handle, const std::string& fragment, Canvas& canvas) const {
    const RsvgRectangle viewport{_viewBox.x, _viewBox.y, _viewBox.width, _viewBox.height};
    GError* error = nullptr;
    if (!rsvg_handle_render_layer(handle.get(), canvas.cairo(), fragment.c_str(), &viewport, &error))
        fail(error);
}

Rectangle SvgDocument::measureOutlines(const std::string& fragment) const {
    // A recording knows what clip paths cut off, as librsvg's own measure does not; but it measures in whole
    // pixels, so the group is recorded enlarged.
    constexpr double SCALE = 20;
    const CairoSurface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr),
                                 &cairo_surface_destroy);
    Canvas canvas(recording.get());
    cairo_scale(canvas.cairo(), SCALE, SCALE);
    render(handle(true), fragment, canvas);
    Rectangle ink;
    cairo_recording_surface_ink_extents(recording.get(), &ink.x, &ink.y, &ink.width, &ink.height);
    return {ink.x / SCALE, ink.y / SCALE, ink.width / SCALE, ink.height / SCALE};
}

Rectangle SvgDocument::measurePixels(const std::string& fragment) const {
    const Rectangle area = enclosingPixels(_viewBox);
    BitmapData bitmap(toInt32(area.width), toInt32(area.height));
    Canvas canvas(bitmap);
    cairo_translate(canvas.cairo(), -area.x, -area.y);
    render(handle(false), fragment, canvas);

    Rectangle ink;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixels()[y * bitmap.width() + x] != 0)
                ink = ink.united({area.x + x, area.y + y, 1, 1});
        }
    }
    return ink;
}

SvgDrawing::SvgDrawing(std::shared_ptr<const SvgDocument> document, const std::string& id)
    : _document(std::move(document)), _fragment("#" + id) {}

SvgDrawing::~SvgDrawing() = default;

Rectangle SvgDrawing::bounds() const {
    std::call_once(_measured, [&] { _bounds = _document->measure(_fragment); });
    return _bounds;
}

bool SvgDrawing::covers(Point point) const {
    const Rectangle box = bounds();
    if (!box.contains(point))
        return false;

    constexpr double CELL = 4;
    constexpr double MAX_CELLS = 128;
    const Point cells{std::min(std::ceil(box.width / CELL), MAX_CELLS),
                      std::min(std::ceil(box.height / CELL), MAX_CELLS)};
    const Matrix toCells =
        Matrix().translate(-box.x, -box.y).scale(cells.x / box.width, cells.y / box.height);
    if (!_coverage) {
        _coverage = std::make_unique<BitmapData>(toInt32(cells.x), toInt32(cells.y));
        Canvas(*_coverage).paint(*this, toCells);
    }
    const Point cell = toCells.transformPoint(point);
    return _coverage->getPixel32(toInt32(cell.x), toInt32(cell.y)) != 0;
}

} // namespace platform
