#include "kiv/game/graphics/gpu/BackgroundDrawing.h"

#include "platform/display/BitmapData.h"

#include <chrono>
#include <malloc.h>

namespace kiv {
namespace {

/// Bitmaps drawn and not used yet, and those being drawn. Beyond these the drawing waits, so that memory
/// stays low while the user takes its time, a little in each frame.
constexpr std::size_t MAX_DRAWN_BYTES = 4 << 20;
constexpr std::size_t MAX_BYTES_IN_FLIGHT = 12 << 20;

/// Thrown through `drawAll` to end it early.
struct Stopped {};

std::size_t bytesOf(const BitmapData& bitmap) {
    return static_cast<std::size_t>(bitmap.width()) * static_cast<std::size_t>(bitmap.height()) *
           sizeof(std::uint32_t);
}

} // namespace

BackgroundDrawing::BackgroundDrawing() : _worker([this] { work(); }) {}

BackgroundDrawing::~BackgroundDrawing() {
    stop();
}

void BackgroundDrawing::stop() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
}

bool BackgroundDrawing::isStopped() {
    const std::scoped_lock lock(_mutex);
    return _stopped;
}

void BackgroundDrawing::add(DrawingBatch& batch) {
    std::vector<Picture> pictures;
    std::vector<Picture> withText;
    auto [jobs, uses] = batch.take();
    for (std::size_t job = 0; job < jobs.size(); ++job) {
        Picture picture{std::move(jobs[job]), std::move(uses[job])};
        (showsText(*picture.job.graphic) ? withText : pictures).push_back(std::move(picture));
    }
    {
        const std::scoped_lock lock(_mutex);
        _unused += pictures.size() + withText.size();
        std::ranges::move(withText, std::back_inserter(_withText));
        if (!pictures.empty())
            _waiting.push_back(std::move(pictures));
    }
    _changed.notify_all();
}

bool BackgroundDrawing::useDrawn(double milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double, std::milli>(milliseconds);
    while (useNext(false) && Clock::now() < end) {
    }
    const std::scoped_lock lock(_mutex);
    if (_failure)
        std::rethrow_exception(_failure);
    return _unused == 0;
}

void BackgroundDrawing::finish() {
    for (;;) {
        {
            const std::scoped_lock lock(_mutex);
            if (_failure)
                std::rethrow_exception(_failure);
            if (_unused == 0)
                return;
        }
        useNext(true);
    }
}

bool BackgroundDrawing::useNext(bool wait) {
    auto picture = takeDrawn(wait);
    if (!picture)
        return false;
    picture->use(*picture->job.bitmap);
    const std::scoped_lock lock(_mutex);
    --_unused;
    return true;
}

auto BackgroundDrawing::takeDrawn(bool wait) -> std::optional<Picture> {
    std::unique_lock lock(_mutex);
    if (wait)
        _changed.wait(lock, [&] { return !_drawn.empty() || !_withText.empty() || _failure; });
    if (!_drawn.empty()) {
        Picture picture = std::move(_drawn.front());
        _drawn.pop_front();
        _drawnBytes -= bytesOf(*picture.job.bitmap);
        lock.unlock();
        _changed.notify_all();
        return picture;
    }
    if (_withText.empty())
        return std::nullopt;
    Picture picture = std::move(_withText.front());
    _withText.pop_front();
    lock.unlock();
    std::span<DrawingJob> job(&picture.job, 1);
    drawAll(job);
    return picture;
}

void BackgroundDrawing::work() {
    struct OnLeaving {
        BackgroundDrawing& drawing;
        ~OnLeaving() {
            const std::scoped_lock lock(drawing._mutex);
            drawing._stopped = true;
        }
    } onLeaving{*this};
    for (;;) {
        std::vector<Picture> pictures;
        {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [&] { return _stopping || !_waiting.empty(); });
            if (_stopping)
                return;
            pictures = std::move(_waiting.front());
            _waiting.pop_front();
        }
        std::vector<DrawingJob> jobs;
        for (Picture& picture : pictures)
            jobs.push_back(std::move(picture.job));
        try {
            const auto keep = [&](std::size_t job) {
                std::unique_lock lock(_mutex);
                const std::size_t bytes = bytesOf(*jobs[job].bitmap);
                _changed.wait(lock, [&] {
                    return _stopping || _drawnBytes == 0 || _drawnBytes + bytes <= MAX_DRAWN_BYTES;
                });
                if (_stopping)
                    throw Stopped();
                _drawn.push_back({std::move(jobs[job]), std::move(pictures[job].use)});
                _drawnBytes += bytes;
                lock.unlock();
                _changed.notify_all();
            };
            drawAll(jobs, keep, MAX_BYTES_IN_FLIGHT);
        } catch (...) {
            // What is left holds textures and display objects, which go on the calling thread.
            const std::scoped_lock lock(_mutex);
            std::ranges::move(jobs, std::back_inserter(_leftJobs));
            std::ranges::move(pictures, std::back_inserter(_leftPictures));
            try {
                throw;
            } catch (const Stopped&) {
            } catch (...) {
                _failure = std::current_exception();
                _changed.notify_all();
            }
            return;
        }
        // The workers are gone, and with them the need for what their arenas kept.
        malloc_trim(0);
    }
}

} // namespace kiv
