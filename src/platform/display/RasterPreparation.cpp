#include "platform/display/RasterPreparation.h"

#include "platform/core/Hook.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Drawing.h"
#include "platform/display/GpuPainter.h"
#include "platform/display/TextField.h"

#include <chrono>
#include <utility>

namespace platform {
namespace {

std::atomic<std::size_t> blockedCount = 0;
std::atomic<std::int64_t> blockedNanoseconds = 0;

Hook<bool>& waitHook() {
    // Never destroyed: a preparer may still be waited for while the statics go.
    static auto* const hook = new Hook<bool>;
    return *hook;
}

} // namespace

RasterPreparation::RasterPreparation(std::vector<std::shared_ptr<const DisplayObject>> objects, int maxSide)
    : _objects(std::move(objects)), _maxSide(maxSide) {}

RasterPreparation::~RasterPreparation() = default;

void RasterPreparation::run(const Matrix& placement, const std::atomic<bool>* stop) {
    _stop = stop;
    for (const auto& object : _objects)
        prepare(*object, object->matrix().then(placement), object->_movedByTimeline);
    _stop = nullptr;
}

void RasterPreparation::prepare(const DisplayObject& object, const Matrix& matrix, bool moving) {
    // A filtered object is painted through a layer of its own, which keeps nothing.
    if (!object.filters().empty() || as<const TextField>(&object))
        return;
    if (_stop && _stop->load(std::memory_order_relaxed))
        return;
    if (const Drawing* drawing = object.drawing();
        drawing && drawing->isCostly() && !drawing->bounds().isEmpty()) {
        const RasterPlan plan(*drawing, matrix, GpuPainter::fitFor(moving), _maxSide);
        if (auto raster = plan.prepare(*drawing))
            _rasters.push_back(std::move(raster));
    }
    for (const auto& part : object.parts()) {
        if (part->visible())
            prepare(*part, part->matrix().then(matrix), moving || part->_movedByTimeline);
    }
}

RasterPreparer::RasterPreparer() : _thread([this] { work(); }) {}

RasterPreparer::~RasterPreparer() {
    _stop = true;
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void RasterPreparer::prepare(RasterPreparation& preparation, const Matrix& placement) {
    std::unique_lock lock(_mutex);
    waitUntilIdle(lock);
    _next = &preparation;
    _placement = placement;
    _busy = true;
    lock.unlock();
    _changed.notify_all();
}

void RasterPreparer::wait() {
    std::unique_lock lock(_mutex);
    waitUntilIdle(lock);
}

bool RasterPreparer::isIdle() {
    const std::scoped_lock lock(_mutex);
    return !_busy;
}

std::size_t RasterPreparer::blockedWaits() {
    return blockedCount;
}

double RasterPreparer::blockedMilliseconds() {
    return static_cast<double>(blockedNanoseconds) / 1e6;
}

void RasterPreparer::setWaitHook(std::function<void(bool waiting)> hook) {
    waitHook().set(std::move(hook));
}

void RasterPreparer::waitUntilIdle(std::unique_lock<std::mutex>& lock) {
    if (!_busy)
        return;
    const auto start = std::chrono::steady_clock::now();
    waitHook()(true);
    _changed.wait(lock, [&] { return !_busy; });
    waitHook()(false);
    ++blockedCount;
    blockedNanoseconds +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
            .count();
}

void RasterPreparer::work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [&] { return _stopping || _next; });
        if (_stopping)
            return;
        RasterPreparation* const preparation = std::exchange(_next, nullptr);
        const Matrix placement = _placement;
        lock.unlock();
        try {
            preparation->run(placement, &_stop);
        } catch (...) {
            // Whatever failed here fails again, and is told, when the stage draws it.
        }
        // The memory that the drawing freed stays in this thread's arena for the next page. Trimming it here
        // would hold each arena's lock in turn, the main thread's too, while the frames go on allocating:
        // the owner gives it back once the drawing is over.
        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

} // namespace platform
