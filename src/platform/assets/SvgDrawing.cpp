#include "platform/assets/SvgDrawing.h"

#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Canvas.h"

#include <librsvg/rsvg.h>

namespace platform {

namespace {

[[noreturn]] void fail(GError* cause) {
    const std::string message = cause ? cause->message : "unknown error";
    g_clear_error(&cause);
    throw Error("Cannot draw the artwork: " + message);
}

} // namespace

SvgDocument::~SvgDocument() {
    if (_handle)
        g_object_unref(_handle);
}

void SvgDocument::load(const std::string& text, const Rectangle& viewBox) {
    GError* error = nullptr;
    _handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!_handle)
        fail(error);
    _viewBox = viewBox;
}

void SvgDocument::paint(const std::string& fragment, Canvas& canvas) const {
    const RsvgRectangle viewport{_viewBox.x, _viewBox.y, _viewBox.width, _viewBox.height};
    GError* error = nullptr;
    if (!rsvg_handle_render_layer(_handle, canvas.cairo(), fragment.c_str(), &viewport, &error))
        fail(error);
}

SvgDrawing::SvgDrawing(std::shared_ptr<const SvgDocument> document, const std::string& id,
                       bool hasPixelEffects)
    : _document(std::move(document)), _fragment("#" + id), _hasPixelEffects(hasPixelEffects) {}

SvgDrawing::~SvgDrawing() = default;

Rectangle SvgDrawing::bounds() const {
    if (!_bounds) {
        // A recording knows what clip paths cut off, as librsvg's own measure does not; but it measures in
        // whole pixels, so the drawing is recorded enlarged.
        const double scale = _hasPixelEffects ? 1 : 20;
        const CairoSurface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr),
                                     &cairo_surface_destroy);
        Canvas(recording.get()).paint(*this, {scale, 0, 0, scale});
        Rectangle ink;
        cairo_recording_surface_ink_extents(recording.get(), &ink.x, &ink.y, &ink.width, &ink.height);
        _bounds = _document->viewBox().intersection(
            {ink.x / scale, ink.y / scale, ink.width / scale, ink.height / scale});
    }
    return *_bounds;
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
