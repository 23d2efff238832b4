#pragma once

#include "platform/display/Drawing.h"
#include "platform/geometry/Matrix.h"

#include <cairo.h>
#include <memory>

namespace platform {

class BitmapData;

using CairoSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// A cairo surface that reads the bitmap's own pixels.
CairoSurface surfaceOf(const BitmapData& bitmap);

/// What drawings paint on: a cairo context. For the platform's own source files only.
class Canvas {
public:
    explicit Canvas(cairo_surface_t* surface);
    explicit Canvas(BitmapData& bitmap);
    Canvas(const Canvas&) = delete;
    ~Canvas();

    cairo_t* cairo() const { return _cairo; }

    void setPaint(const Paint& paint);
    /// Does nothing under a matrix that flattens the plane, which would break the context.
    void paint(const Drawing& drawing, const Matrix& matrix);
    /// Blends pixels that are no more than about twice as fine as the canvas.
    void blend(const BitmapData& bitmap, const Matrix& matrix, double alpha = 1);

    /// False for a matrix that flattens the plane to almost nothing or moves it beyond any number: what
    /// it maps paints nothing.
    static bool covers(const Matrix& matrix);

private:
    bool begin(const Matrix& matrix);

    cairo_t* _cairo;
};

} // namespace platform
