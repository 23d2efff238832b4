#pragma once

#include "kiv/Prelude.h"

#include <cstdint>
#include <functional>
#include <span>

namespace platform {
class BitmapData;
class DisplayObject;
} // namespace platform

namespace kiv {

/// One picture to be drawn into a bitmap of its own.
struct DrawingJob {
    /// Posed as it is to be drawn, and used by no one else until it is.
    std::shared_ptr<const DisplayObject> graphic;
    Matrix matrix;
    int width = 0;
    int height = 0;
    /// Keeps no rasters of costly parts, for a picture that is drawn once at each scale.
    bool once = false;
    /// Filled by `drawAll`.
    std::unique_ptr<BitmapData> bitmap;

    /// Those of its bitmap.
    std::size_t bytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(std::uint32_t);
    }
};

/// As many as draw pictures at once: beyond eight, the pictures of one sheet or one screen gain little, and
/// the bitmaps in flight cost memory.
unsigned drawingThreads();

/// Draws the pictures on worker threads, the largest first, and returns when all of them are drawn, so that
/// the caller sees the same order of events as when it draws them itself. Pictures that show text are drawn
/// on the calling thread, since text layout may not be used from two threads. As each job is done, `drawn` is
/// called with its index on the calling thread, which may take its bitmap, so that few bitmaps are held at
/// once. The first error is passed on.
void drawAll(std::span<DrawingJob> jobs, const std::function<void(std::size_t)>& drawn = {});
/// Whether a picture shows text, and so is drawn on the calling thread.
bool showsText(const DisplayObject& object);
/// Draws one picture into a bitmap of its own, on this thread.
void drawPicture(DrawingJob& job);

/// Pictures to draw together, each with what becomes of its bitmap.
class DrawingBatch {
public:
    DrawingBatch();
    ~DrawingBatch();

    /// `use` is called on the thread that runs the batch, as soon as the bitmap is ready.
    void add(DrawingJob job, std::function<void(const BitmapData&)> use);
    bool isEmpty() const { return _jobs.empty(); }
    /// Draws them all with `drawAll`, and empties the batch, also after an error.
    void run();
    /// Empties the batch, for drawing elsewhere.
    std::pair<std::vector<DrawingJob>, std::vector<std::function<void(const BitmapData&)>>> take();

private:
    std::vector<DrawingJob> _jobs;
    std::vector<std::function<void(const BitmapData&)>> _uses;
};

} // namespace kiv
