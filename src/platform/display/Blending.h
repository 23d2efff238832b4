#pragma once

#include "platform/geometry/Matrix.h"

namespace platform {

class BitmapData;

/// Blends one bitmap over another under an affine mapping, smoothed between the four nearest pixels as
/// cairo's bilinear filter does, and with no allocation: for the frames of a clip, which are composed anew
/// from kept rasters at every draw. `placement` maps the source's pixels to the target's; the source is
/// transparent beyond its edges. Meant for pixels no more than about twice as fine as the target's.
void blendBitmap(BitmapData& target, const BitmapData& source, const Matrix& placement, double alpha = 1);

} // namespace platform
