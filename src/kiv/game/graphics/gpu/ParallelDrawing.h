#pragma once

#include "kiv/Prelude.h"

#include <cstdint>
#include <functional>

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
    /// Filled when it is drawn.
    std::unique_ptr<BitmapData> bitmap;

    /// Those of its bitmap.
    std::size_t bytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(std::uint32_t);
    }
};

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
    /// Draws them all on worker threads, the largest first, and returns when each is drawn and used, so that
    /// the caller sees the same order of events as when it draws them itself. Pictures that show text are
    /// drawn on the calling thread, since text layout may not be used from two threads. The first error is
    /// passed on. The batch is emptied, also after an error.
    void run();
    /// Empties the batch, for drawing elsewhere.
    std::pair<std::vector<DrawingJob>, std::vector<std::function<void(const BitmapData&)>>> take();

private:
    std::vector<DrawingJob> _jobs;
    std::vector<std::function<void(const BitmapData&)>> _uses;
};

} // namespace kiv
