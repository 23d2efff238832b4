#include "kiv/game/graphics/gpu/EarlyPictures.h"

#include "kiv/game/graphics/gpu/ParallelDrawing.h"
#include "kiv/game/graphics/gpu/RepeatingSpriteRenderer.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/gpu/GpuContext.h"

#include <algorithm>
#include <atomic>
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
    std::vector<std::pair<std::string, DrawingJob>> drawn;
    /// Asked between pictures, so that dropping them waits for one picture at most.
    std::atomic<bool> stopped = false;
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

void drawLargest(State& early, double scale, std::size_t maxBytes) {
    try {
        std::vector<std::pair<std::string, DrawingJob>> jobs;
        for (const Candidate& candidate : early.candidates) {
            if (auto job = RepeatingSpriteRenderer::drawingOf(*early.gpu, candidate.graphic, scale))
                jobs.emplace_back(candidate.id, std::move(*job));
        }
        std::ranges::stable_sort(jobs, std::ranges::greater(),
                                 [](const auto& job) { return job.second.bytes(); });
        std::size_t bytes = 0;
        for (auto& [id, job] : jobs) {
            bytes += job.bytes();
            if ((!early.drawn.empty() && bytes > maxBytes) || early.stopped)
                break;
            drawPicture(job);
            early.drawn.emplace_back(id, std::move(job));
            // This thread's arena keeps what the drawing freed, which would otherwise stay in memory.
            malloc_trim(0);
        }
    } catch (...) {
        // The picture is drawn as usual then, and an error in it is reported there.
    }
}

} // namespace

void draw(std::shared_ptr<GpuDevice> device, std::vector<Candidate> candidates, double scale,
          std::size_t maxBytes) {
    drop();
    State& early = state();
    early.candidates = std::move(candidates);
    early.gpu = std::make_unique<GpuContext>(std::move(device), GpuContext::Target::Window);
    early.stopped = false;
    early.thread = std::thread([&early, scale, maxBytes] { drawLargest(early, scale, maxBytes); });
}

Taken take() {
    State& early = state();
    early.join();
    Taken taken{std::exchange(early.drawn, {})};
    early.candidates.clear();
    early.gpu = nullptr;
    return taken;
}

void drop() {
    state().stopped = true;
    take();
}

std::unique_ptr<BitmapData> Taken::bitmapFor(const std::string& pictureID, const DrawingJob& wanted) {
    const auto found = std::ranges::find_if(drawn, [&](const auto& entry) {
        const DrawingJob& job = entry.second;
        return entry.first == pictureID && job.width == wanted.width && job.height == wanted.height &&
               job.matrix == wanted.matrix && job.once == wanted.once;
    });
    if (found == drawn.end())
        return nullptr;
    auto bitmap = std::move(found->second.bitmap);
    drawn.erase(found);
    return bitmap;
}

} // namespace kiv::EarlyPictures
