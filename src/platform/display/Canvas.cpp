/*
 * Wraps a cairo context so that drawings and bitmaps can be painted on it under a matrix. Both
 * painting calls go through begin(), which turns down a degenerate matrix before it saves the
 * context, and both restore the context at the end, so no matrix or source leaks into the next
 * call.
 */
#include "platform/display/Canvas.h"

#include "platform/display/BitmapData.h"

namespace platform {

CairoSurface surfaceOf(const BitmapData& bitmap) {
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels().data()));
    // cairo borrows this buffer and copies nothing, so the pixels must stay where they are for as
    // long as the surface is used.
    return {cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(),
                                                bitmap.width() * 4),
            &cairo_surface_destroy};
}

// cairo_create takes its own reference to the surface, so the caller may release its own at once,
// as the bitmap constructor does with its temporary.
Canvas::Canvas(cairo_surface_t* surface) : _cairo(cairo_create(surface)) {}

Canvas::Canvas(BitmapData& bitmap) : Canvas(surfaceOf(bitmap).get()) {
    bitmap.editPixels();
}

Canvas::~Canvas() {
    cairo_destroy(_cairo);
}

void Canvas::setPaint(const Paint& paint) {
    const auto channel = [&](int shift) { return (paint.color >> shift & 0xFF) / 255.0; };
    cairo_set_source_rgba(_cairo, channel(16), channel(8), channel(0), paint.alpha);
}

void Canvas::paint(const Drawing& drawing, const Matrix& matrix) {
    if (!begin(matrix))
        return;
    drawing.paint(*this);
    cairo_restore(_cairo);
}

void Canvas::blend(const BitmapData& bitmap, const Matrix& matrix, double alpha) {
    if (!begin(matrix))
        return;
    const CairoSurface source = surfaceOf(bitmap);
    cairo_set_source_surface(_cairo, source.get(), 0, 0);
    // The filter belongs to the pattern that the line above has just made, so it cannot be set any
    // earlier.
    cairo_pattern_set_filter(cairo_get_source(_cairo), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(_cairo, alpha);
    cairo_restore(_cairo);
}

bool Canvas::covers(const Matrix& matrix) {
    constexpr double LEAST_AREA = 1e-6;
    // The determinant is the area that a unit square maps to: scales of 0.5 and 0.000001 give
    // 0.0000005, which is refused. A NaN fails the comparison, and the sum below is finite only if
    // all its terms are.
    const double area = std::abs(matrix.a * matrix.d - matrix.b * matrix.c);
    return area > LEAST_AREA && std::isfinite(area + matrix.tx + matrix.ty);
}

bool Canvas::begin(const Matrix& matrix) {
    if (!covers(matrix))
        return false;
    const cairo_matrix_t mapping{matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
    cairo_save(_cairo);
    // This replaces the context's matrix instead of adding to it, so the caller's matrix must lead
    // all the way to the canvas.
    cairo_set_matrix(_cairo, &mapping);
    return true;
}

} // namespace platform
