#include "kiv/game/graphics/gpu/ParallelDrawing.h"

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace kiv {
namespace {

/// Beyond this the pictures of one sheet or one screen gain little, and the bitmaps in flight cost memory.
constexpr unsigned MAX_THREADS = 8;

/// A button's states are not among its children, so it counts as showing text.
bool showsText(const DisplayObject& object) {
    if (as<const TextField>(&object) || as<const SimpleButton>(&object))
        return true;
    const auto* container = as<const DisplayObjectContainer>(&object);
    for (int child = 0; container && child < container->numChildren(); ++child) {
        if (showsText(*container->getChildAt(child)))
            return true;
    }
    return false;
}

void draw(DrawingJob& job) {
    job.bitmap = std::make_unique<BitmapData>(job.width, job.height);
    if (job.once)
        job.bitmap->drawOnce(*job.graphic, job.matrix);
    else
        job.bitmap->draw(*job.graphic, job.matrix);
}

} // namespace

void drawAll(std::span<DrawingJob> jobs) {
    std::vector<DrawingJob*> shared;
    std::vector<DrawingJob*> withText;
    for (DrawingJob& job : jobs)
        (showsText(*job.graphic) ? withText : shared).push_back(&job);

    std::atomic<std::size_t> next = 0;
    std::mutex failing;
    std::exception_ptr failure;
    const auto work = [&] {
        for (std::size_t index = next++; index < shared.size(); index = next++) {
            try {
                draw(*shared[index]);
            } catch (...) {
                const std::scoped_lock lock(failing);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };

    const unsigned threads = std::min({std::max(std::thread::hardware_concurrency(), 1U), MAX_THREADS,
                                       static_cast<unsigned>(shared.size())});
    std::vector<std::jthread> workers;
    for (unsigned thread = 1; thread < threads; ++thread)
        workers.emplace_back(work);
    for (DrawingJob* job : withText)
        draw(*job);
    work();
    workers.clear();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kiv
