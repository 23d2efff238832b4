#include "platform/display/RasterPreparation.h"

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Drawing.h"
#include "platform/display/GpuPainter.h"
#include "platform/display/TextField.h"

#include <malloc.h>
#include <utility>

namespace platform {

RasterPreparation::RasterPreparation(std::vector<std::shared_ptr<const DisplayObject>> objects)
    : _objects(std::move(objects)) {}

RasterPreparation::~RasterPreparation() = default;

void RasterPreparation::run(const Matrix& placement) {
    for (const auto& object : _objects)
        prepare(*object, object->matrix().then(placement), object->_movedByTimeline);
}

void RasterPreparation::prepare(const DisplayObject& object, const Matrix& matrix, bool moving) {
    // A filtered object is painted through a layer of its own, which keeps nothing.
    if (!object.filters().empty() || as<const TextField>(&object))
        return;
    if (const Drawing* drawing = object.drawing();
        drawing && drawing->isCostly() && !drawing->bounds().isEmpty()) {
        const RasterPlan plan(*drawing, matrix, GpuPainter::fitFor(moving), GpuPainter::MAX_RASTER_SIDE);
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
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void RasterPreparer::prepare(RasterPreparation& preparation, const Matrix& placement) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return !_busy; });
    _next = &preparation;
    _placement = placement;
    _busy = true;
    lock.unlock();
    _changed.notify_all();
}

void RasterPreparer::wait() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return !_busy; });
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
            preparation->run(placement);
        } catch (...) {
            // Whatever failed here fails again, and is told, when the stage draws it.
        }
        // This thread allocates from an arena of its own, which would keep what the drawing freed.
        malloc_trim(0);
        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

} // namespace platform
