#pragma once

#include "kiv/game/graphics/gpu/ParallelDrawing.h"

#include <string>
#include <vector>

namespace platform {
class GpuDevice;
} // namespace platform

namespace kiv {

/// A tiled picture drawn on a thread of its own before any draw context asks for it, while the game has
/// little else to do, for the first draw context that draws tiled pictures ahead. It takes the bitmap only if
/// it would draw the picture at exactly the same size and matrix; else the bitmap is dropped and the picture
/// drawn as usual. One is kept at a time, from the main thread.
namespace EarlyPictures {

struct Candidate {
    std::string id;
    /// Made for this drawing alone.
    std::shared_ptr<DisplayObject> graphic;
};

/// Starts to draw the largest of these at `scale`, as a draw context on `device` would, in place of what was
/// drawn early before. The pictures are measured on that thread too.
void draw(std::shared_ptr<GpuDevice> device, std::vector<Candidate> candidates, double scale);

/// The bitmap of `id` if it was drawn early for `job`, waiting for it if it is still being drawn. The first
/// call takes what was drawn early, and it is not kept for a later one.
struct Taken {
    std::string id;
    std::unique_ptr<DrawingJob> job;

    /// Null for another picture or another size.
    std::unique_ptr<BitmapData> bitmapFor(const std::string& pictureID, const DrawingJob& wanted);
};
Taken take();

/// Waits for the drawing, if there is one, and drops it.
void drop();

} // namespace EarlyPictures
} // namespace kiv
