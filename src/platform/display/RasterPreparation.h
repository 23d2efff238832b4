#pragma once

#include "platform/geometry/Matrix.h"

#include <condition_variable>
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
    explicit RasterPreparation(std::vector<std::shared_ptr<const DisplayObject>> objects);
    ~RasterPreparation();

    /// `placement` puts the objects' parent on the stage as it will be when they come; a move by whole pixels
    /// changes nothing. It may take long, and may run on any thread while nothing changes the objects.
    void run(const Matrix& placement);

private:
    void prepare(const DisplayObject& object, const Matrix& matrix, bool moving);

    std::vector<std::shared_ptr<const DisplayObject>> _objects;
    std::vector<std::shared_ptr<const BitmapData>> _rasters;
};

/// Runs preparations one at a time on a thread of its own, so that frames go on being shown meanwhile.
class RasterPreparer {
public:
    RasterPreparer();
    /// Waits for the preparation under way.
    ~RasterPreparer();

    /// Hands a preparation over once the one before is done. It must stay until it is done: until `wait`, or
    /// the next call, returns. The call itself takes no memory.
    void prepare(RasterPreparation& preparation, const Matrix& placement);
    void wait();

private:
    void work();

    std::mutex _mutex;
    std::condition_variable _changed;
    RasterPreparation* _next = nullptr;
    Matrix _placement;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace platform
