#include "kiv/game/graphics/gpu/EarlyPictures.h"

#include "kiv/game/graphics/gpu/ParallelDrawing.h"
#include "kiv/game/graphics/gpu/RepeatingSpriteRenderer.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/gpu/GpuContext.h"

#include <malloc.h>
#include <thread>
#include <utility>

namespace kiv::EarlyPictures {
namespace {

struct State {
    /// Held here, so that they go on this thread.
    std::vector<Candidate> candidates;
    /// Only asked for the textures' limits: it draws nothing.
    std::unique_ptr<GpuContext> gpu;
    /// Written by the thread before it ends, and read only after it is joined.
    std::string id;
    std::unique_ptr<DrawingJob> job;
    std::thread thread;

    void join() {
        if (thread.joinable())
            thread.join();
    }
};

State& state() {
    static State early;
    return early;
}

void drawLargest(State& early, double scale) {
    try {
        std::optional<DrawingJob> largest;
        std::string id;
        for (const Candidate& candidate : early.candidates) {
            auto job = RepeatingSpriteRenderer::drawingOf(*early.gpu, candidate.graphic, scale);
            if (job && (!largest || job->bytes() > largest->bytes())) {
                largest = std::move(job);
                id = candidate.id;
            }
        }
        if (!largest)
            return;
        drawPicture(*largest);
        early.id = std::move(id);
        early.job = std::make_unique<DrawingJob>(std::move(*largest));
        // This thread's arena keeps what the drawing freed, which would otherwise stay in memory.
        malloc_trim(0);
    } catch (...) {
        // The picture is drawn as usual then, and an error in it is reported there.
        early.id.clear();
        early.job = nullptr;
    }
}

} // namespace

void draw(std::shared_ptr<GpuDevice> device, std::vector<Candidate> candidates, double scale) {
    drop();
    State& early = state();
    early.candidates = std::move(candidates);
    early.gpu = std::make_unique<GpuContext>(std::move(device), GpuContext::Target::Window);
    early.thread = std::thread([&early, scale] { drawLargest(early, scale); });
}

Taken take() {
    State& early = state();
    early.join();
    Taken taken{std::exchange(early.id, {}), std::exchange(early.job, nullptr)};
    early.candidates.clear();
    early.gpu = nullptr;
    return taken;
}

void drop() {
    take();
}

std::unique_ptr<BitmapData> Taken::bitmapFor(const std::string& pictureID, const DrawingJob& wanted) {
    if (!job || pictureID != id || job->width != wanted.width || job->height != wanted.height ||
        job->matrix != wanted.matrix || job->once != wanted.once)
        return nullptr;
    auto bitmap = std::move(job->bitmap);
    job = nullptr;
    return bitmap;
}

} // namespace kiv::EarlyPictures
