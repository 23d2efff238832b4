#pragma once

#include "kiv/Prelude.h"
#include "platform/display/BitmapData.h"

namespace platform {
class MovieClip;
}

/// Turns display objects into bitmaps, and cuts bitmaps to size.
namespace kiv::GraphicsUtility {

inline constexpr int MAX_BITMAP_WIDTH = 8191;
inline constexpr int MAX_BITMAP_HEIGHT = 8191;
inline constexpr int MAX_BITMAP_PIXELS = 0xFFFFFF;

struct RasterizedGraphic {
    /// Null for an object of no size.
    std::shared_ptr<BitmapData> bitmap;
    /// Where the top-left pixel lies in the object's own space, scaled.
    Point offset;
};

/// Entry 0 belongs to frame 1.
struct FramesData {
    std::vector<std::shared_ptr<BitmapData>> frames;
    std::vector<Point> offsets;
};

/// Draws the object, whatever its own position, scale and rotation, into a new transparent bitmap of at least
/// 1 × 1. The left and top edges are rounded toward zero, the other two away from it. A size beyond the
/// limits above is an error. An unscaled `Bitmap` gives its own pixels and not a copy.
RasterizedGraphic getBitmapData(const DisplayObject& object, double scaleX = 1, double scaleY = 1);
/// Leaves the clip stopped on its last frame.
FramesData getFramesData(MovieClip& clip, double scaleX = 1, double scaleY = 1);

/// A copy that is cropped or padded on the right and at the bottom, not scaled.
std::shared_ptr<BitmapData> resizeBitmapData(const BitmapData& bitmap, int width, int height);
/// The cells of a grid, row by row. A size of 0 or less divides the sheet evenly.
std::vector<std::shared_ptr<BitmapData>> createSpritesFromSpriteSheet(const BitmapData& sheet, int rows,
                                                                      int columns, int spriteWidth = 0,
                                                                      int spriteHeight = 0);

} // namespace kiv::GraphicsUtility
