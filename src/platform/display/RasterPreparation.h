#pragma once

#include "platform/geometry/Matrix.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class BitmapData;
class DisplayObject;
class Drawing;

/// Measures and rasterises ahead of need the costly drawings of objects that are not on show yet, as the
/// stage's painter will ask for them. The frame in which they come then finds them measured and kept, and
/// only uploads them. Their rasters stay kept while this is held. Text fields are left out, since their text
/// is laid out on the main thread only.
class RasterPreparation {
public:
    /// `maxSide` caps a raster's side as the stage's painter does.
    RasterPreparation(std::vector<std::shared_ptr<const DisplayObject>> objects, int maxSide);
    ~RasterPreparation();

    /// `placement` puts the objects' parent on the stage as it will be when they come; a move by whole pixels
    /// changes nothing. It may take long, and may run on any thread while nothing changes the objects. Once
    /// `stop` is set it ends before the next drawing, and leaves the rest for the stage to draw.
    void run(const Matrix& placement, const std::atomic<bool>* stop = nullptr);

    /// The rasters that are kept for the objects so far.
    std::size_t keptRasters() const { return _rasters.size(); }

private:
    void prepare(const DisplayObject& object, const Matrix& matrix, bool moving);

    std::vector<std::shared_ptr<const DisplayObject>> _objects;
    int _maxSide;
    const std::atomic<bool>* _stop = nullptr;
    std::vector<std::shared_ptr<const BitmapData>> _rasters;
};

/// Runs preparations one at a time on a thread of its own, so that frames go on being shown meanwhile.
class RasterPreparer {
public:
    RasterPreparer();
    /// Waits for the drawing under way, at most: the rest of its preparation is left undone.
    ~RasterPreparer();

    /// Hands a preparation over once the one before is done. It must stay until it is done: until `wait`, or
    /// the next call, returns. The call itself takes no memory.
    void prepare(RasterPreparation& preparation, const Matrix& placement);
    void wait();
    /// Whether no preparation is under way, so that `wait` and `prepare` would not block.
    bool isIdle();

    /// How often, and for how many milliseconds in all, callers of `wait` and `prepare` had to wait for a
    /// preparation under way, in any preparer since the program began.
    static std::size_t blockedWaits();
    static double blockedMilliseconds();
    /// For tests: told on the caller's thread with true when a caller of `wait` or `prepare` begins to wait
    /// for a preparation under way, and with false when that is done. It may be set or cleared at any time.
    static void setWaitHook(std::function<void(bool waiting)> hook);

private:
    void work();
    /// Waits, with `lock` held, until no preparation is under way.
    void waitUntilIdle(std::unique_lock<std::mutex>& lock);

    std::mutex _mutex;
    std::condition_variable _changed;
    RasterPreparation* _next = nullptr;
    Matrix _placement;
    bool _busy = false;
    bool _stopping = false;
    std::atomic<bool> _stop = false;
    std::thread _thread;
};

} // namespace platform
