#include "kiv/game/graphics/gpu/ParallelDrawing.h"

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <malloc.h>
#include <mutex>
#include <thread>
#include <utility>

namespace kiv {
namespace {

/// The bitmaps drawn or being drawn on the workers and not yet taken on the calling thread. Beyond this a
/// worker waits before it starts the next picture, unless none is in flight, since the largest pictures of a
/// large window would otherwise be held eight at once.
constexpr std::size_t MAX_BYTES_IN_FLIGHT = 48 << 20;

} // namespace

unsigned drawingThreads() {
    constexpr unsigned MAX_THREADS = 8;
    return std::min(std::max(std::thread::hardware_concurrency(), 1U), MAX_THREADS);
}

void drawPicture(DrawingJob& job) {
    job.bitmap = std::make_unique<BitmapData>(job.width, job.height);
    if (job.once)
        job.bitmap->drawOnce(*job.graphic, job.matrix);
    else
        job.bitmap->draw(*job.graphic, job.matrix);
}

bool showsText(const DisplayObject& object) {
    // A button's states are not among its children, so it counts as showing text.
    if (as<const TextField>(&object) || as<const SimpleButton>(&object))
        return true;
    const auto* container = as<const DisplayObjectContainer>(&object);
    for (int child = 0; container && child < container->numChildren(); ++child) {
        if (showsText(*container->getChildAt(child)))
            return true;
    }
    return false;
}

void drawAll(std::span<DrawingJob> jobs, const std::function<void(std::size_t)>& drawn) {
    std::vector<std::size_t> shared;
    std::vector<std::size_t> withText;
    for (std::size_t job = 0; job < jobs.size(); ++job)
        (showsText(*jobs[job].graphic) ? withText : shared).push_back(job);
    // The largest first, so that none of them is left to draw alone at the end while the other threads idle.
    std::ranges::stable_sort(shared, std::ranges::greater(),
                             [&](std::size_t job) { return jobs[job].bytes(); });

    std::mutex mutex;
    std::condition_variable anyDone;
    std::condition_variable room;
    std::vector<std::size_t> done;
    std::exception_ptr failure;
    // Both are guarded by the mutex.
    std::size_t next = 0;
    std::size_t bytesInFlight = 0;
    const auto work = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex);
                room.wait(lock, [&] {
                    return next >= shared.size() || failure || bytesInFlight == 0 ||
                           bytesInFlight + jobs[shared[next]].bytes() <= MAX_BYTES_IN_FLIGHT;
                });
                if (next >= shared.size() || failure)
                    return;
                index = next++;
                bytesInFlight += jobs[shared[index]].bytes();
            }
            std::exception_ptr error;
            try {
                drawPicture(jobs[shared[index]]);
            } catch (...) {
                error = std::current_exception();
            }
            const std::scoped_lock lock(mutex);
            if (error && !failure) {
                failure = error;
                room.notify_all();
            }
            done.push_back(shared[index]);
            anyDone.notify_one();
        }
    };

    // Declared last, so that the threads are joined before anything that they use goes.
    std::vector<std::jthread> workers;
    const unsigned threads = std::min(drawingThreads(), static_cast<unsigned>(shared.size()));
    for (unsigned thread = 0; thread < threads; ++thread)
        workers.emplace_back(work);
    // Gone before the workers are joined: when this thread leaves early, on an error, none waits for room.
    const struct StopOnLeaving {
        std::function<void()> stop;
        ~StopOnLeaving() { stop(); }
    } stopOnLeaving{[&] {
        const std::scoped_lock lock(mutex);
        next = shared.size();
        room.notify_all();
    }};

    for (const std::size_t job : withText) {
        drawPicture(jobs[job]);
        if (drawn)
            drawn(job);
    }
    for (std::size_t finished = 0; finished < shared.size();) {
        std::vector<std::size_t> ready;
        {
            std::unique_lock lock(mutex);
            anyDone.wait(lock, [&] { return !done.empty(); });
            std::swap(ready, done);
            if (failure)
                std::rethrow_exception(failure);
        }
        finished += ready.size();
        for (const std::size_t job : ready) {
            // Taken first, since `drawn` may empty the job.
            const std::size_t bytes = jobs[job].bytes();
            if (drawn)
                drawn(job);
            const std::scoped_lock lock(mutex);
            bytesInFlight -= bytes;
            room.notify_all();
        }
    }
}

DrawingBatch::DrawingBatch() = default;
DrawingBatch::~DrawingBatch() = default;

void DrawingBatch::add(DrawingJob job, std::function<void(const BitmapData&)> use) {
    _jobs.push_back(std::move(job));
    _uses.push_back(std::move(use));
}

auto DrawingBatch::take()
    -> std::pair<std::vector<DrawingJob>, std::vector<std::function<void(const BitmapData&)>>> {
    return {std::exchange(_jobs, {}), std::exchange(_uses, {})};
}

void DrawingBatch::run() {
    std::vector<DrawingJob> jobs = std::exchange(_jobs, {});
    const std::vector<std::function<void(const BitmapData&)>> uses = std::exchange(_uses, {});
    if (jobs.empty())
        return;
    drawAll(jobs, [&](std::size_t job) {
        uses[job](*jobs[job].bitmap);
        jobs[job] = {};
    });
    // Each worker thread allocates from an arena of its own, which keeps what the drawing freed in it; the
    // threads are gone now, so their arenas are given back rather than left to the next batch.
    malloc_trim(0);
}

} // namespace kiv
