#include "kiv/game/graphics/gpu/ParallelDrawing.h"

#include "kiv/game/graphics/gpu/BackgroundDrawing.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"

#include <utility>

namespace kiv {
namespace {

/// A batch run by itself is waited for, so its workers may hold more bitmaps than those of a drawing used a
/// little in each frame; but not the largest pictures of a large window, eight at once.
constexpr std::size_t MAX_BYTES_IN_FLIGHT = 48 << 20;

} // namespace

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
    BackgroundDrawing drawing(MAX_BYTES_IN_FLIGHT);
    drawing.add(*this);
    drawing.finish();
}

} // namespace kiv
