#pragma once

#include "kiv/game/graphics/gpu/ParallelDrawing.h"

#include <string>
#include <vector>

namespace platform {
class GpuDevice;
} // namespace platform

namespace kiv {

/// Tiled pictures drawn on a thread of its own before any draw context asks for it, while the game has
/// little else to do, for the first draw context that draws tiled pictures ahead. It takes a bitmap only if
/// it would draw its picture at exactly the same size and matrix; else the bitmap is dropped and the picture
/// drawn as usual. It is used from the main thread.
namespace EarlyPictures {

struct Candidate {
    std::string id;
    /// Made for this drawing alone.
    std::shared_ptr<DisplayObject> graphic;
};

/// Starts to draw the largest of these at `scale`, as a draw context on `device` would, in place of what was
/// drawn early before, and the next largest after it while their bitmaps together stay within `maxBytes`. The
/// pictures are measured on that thread too.
void draw(std::shared_ptr<GpuDevice> device, std::vector<Candidate> candidates, double scale,
          std::size_t maxBytes);

/// What was drawn early, waiting for it if it is still being drawn. The first call takes it all, and nothing
/// is kept for a later one.
struct Taken {
    /// By picture ID.
    std::vector<std::pair<std::string, DrawingJob>> drawn;

    /// The bitmap of `pictureID` if it was drawn for this job; null for another picture or another size.
    std::unique_ptr<BitmapData> bitmapFor(const std::string& pictureID, const DrawingJob& wanted);
};
Taken take();

/// Stops the drawing, if there is one, waits for the picture that it draws, and drops it all.
void drop();

} // namespace EarlyPictures
} // namespace kiv
