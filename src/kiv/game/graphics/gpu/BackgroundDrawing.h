#pragma once

#include "kiv/game/graphics/gpu/ParallelDrawing.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace kiv {

/// Draws pictures on worker threads while the calling thread goes on with its frames, which it does not do
/// while a batch runs by itself. Each batch's pictures are started largest first, after those added before.
/// What becomes of each bitmap is done on the calling thread, in `useDrawn`, a little at a time; so are the
/// pictures with text, which only it may draw. Worker threads are started as pictures come, no more than
/// there are to share among them.
class BackgroundDrawing {
public:
    /// The bitmaps being drawn and those drawn and not used yet. Beyond this a worker waits before it starts
    /// the next picture, unless none is in flight, so that memory stays low while the user takes its time, a
    /// little in each frame. One that waits for all of them may allow more.
    static constexpr std::size_t FEW_BYTES_IN_FLIGHT = 8 << 20;

    explicit BackgroundDrawing(std::size_t maxBytesInFlight = FEW_BYTES_IN_FLIGHT);
    /// Stops, throwing away what is drawn: only the pictures being drawn are finished first, and waited for.
    ~BackgroundDrawing();
    BackgroundDrawing(const BackgroundDrawing&) = delete;
    BackgroundDrawing& operator=(const BackgroundDrawing&) = delete;

    /// Takes the batch's pictures. The batch is left empty.
    void add(DrawingBatch& batch);
    /// Uses the pictures that are drawn, as long as there are some and `milliseconds` have not passed, and
    /// says whether every picture added so far is drawn and used. An error in drawing is passed on here.
    bool useDrawn(double milliseconds);
    /// Waits for every picture added so far, and uses each, unless it has been stopped.
    void finish();
    /// Starts to stop, without waiting; nothing more is used.
    void stop();
    /// Whether, after `stop`, no picture is being drawn any more, so that going waits for none.
    bool isStopped();

private:
    struct Picture {
        DrawingJob job;
        std::function<void(const BitmapData&)> use;
    };

    void work();
    /// Uses the next picture, if one is drawn or `wait` waits for one, and says whether it did.
    bool useNext(bool wait);
    /// The next picture drawn, or the next one with text, drawn here; none when `wait` is false and none is
    /// ready.
    std::optional<Picture> takeDrawn(bool wait);

    std::mutex _mutex;
    std::condition_variable _changed;
    // Guarded by the mutex.
    std::deque<Picture> _waiting;
    std::deque<Picture> _withText;
    std::deque<Picture> _drawn;
    std::vector<Picture> _failed;
    const std::size_t _maxBytesInFlight;
    /// Of the bitmaps being drawn and of those that wait to be used.
    std::size_t _bytesInFlight = 0;
    /// Pictures added and not used yet.
    std::size_t _unused = 0;
    std::exception_ptr _failure;
    bool _stopping = false;
    int _working = 0;
    /// Last, so that they are joined before anything that they use goes.
    std::vector<std::jthread> _workers;
};

} // namespace kiv
