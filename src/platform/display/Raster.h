#pragma once

#include "platform/geometry/Matrix.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class BitmapData;
class Drawing;

/// Names the pixels of one drawing at one size.
struct RasterKey {
    std::uint64_t stamp = 0;
    double scaleX = 1;
    double scaleY = 1;
    /// Where in its pixel the drawing's origin lies.
    double phaseX = 0;
    double phaseY = 0;

    auto operator<=>(const RasterKey&) const = default;
};

/// Which raster shows a drawing best under a matrix, and where that raster goes.
struct RasterPlan {
    enum class Fit {
        /// Pixel for pixel, exactly in place.
        Exact,
        /// Pixel for pixel, moved to the nearest whole pixel, so that one raster serves everywhere.
        Snapped,
        /// From a finer raster that serves at any angle and over a range of scales.
        Resampled
    };

    /// A turned or oversized drawing is resampled whatever the wish.
    RasterPlan(const Drawing& drawing, const Matrix& matrix, Fit wish, int maxSide);

    RasterKey key;
    /// The raster's place among the pixels of the scaled drawing.
    Rectangle area;
    /// From the raster's pixels to the target's.
    Matrix placement;

    /// Costly drawings are rasterised once and kept, within a budget of memory. Beyond it, the rasters that
    /// someone else holds on to stay.
    std::shared_ptr<const BitmapData> rasterize(const Drawing& drawing) const;
    /// Rasterises ahead of need: the raster to hold, or null when it would not be kept.
    std::shared_ptr<const BitmapData> prepare(const Drawing& drawing) const;

private:
    bool isKept(const Drawing& drawing) const;
};

/// Drops the kept rasters of a drawing that has changed or gone, since nothing can ask for them again.
void forgetRasters(std::uint64_t stamp);
/// Drops the kept rasters that no one else holds, for when the scale on show has changed: those of the old
/// scale would not be asked for again, and the new one's are drawn anew anyway.
void releaseUnheldRasters();

/// For tests, which slow or hold a drawing with it: called on the drawing's thread before each raster that is
/// not kept already is drawn. It may be set or cleared at any time; a drawing that has begun to call the one
/// before still ends that call.
void setRasterHook(std::function<void(const Drawing&)> hook);

/// The smallest box of whole pixels around an area.
Rectangle enclosingPixels(const Rectangle& area);

} // namespace platform
