#include "kiv/game/graphics/gpu/BackgroundDrawing.h"

#include "platform/display/BitmapData.h"

#include <algorithm>
#include <chrono>
#include <malloc.h>

namespace kiv {
namespace {

/// As many as draw pictures at once: beyond eight, the pictures of one sheet or one screen gain little, and
/// the bitmaps in flight cost memory. Asked once, since asking the system reads a file.
std::size_t maxThreads() {
    static const std::size_t threads = std::min(std::max(std::thread::hardware_concurrency(), 1U), 8U);
    return threads;
}

} // namespace

BackgroundDrawing::BackgroundDrawing(std::size_t maxBytesInFlight) : _maxBytesInFlight(maxBytesInFlight) {}

BackgroundDrawing::~BackgroundDrawing() {
    stop();
    if (_workers.empty())
        return;
    _workers.clear();
    // Each worker allocated from an arena of its own, which keeps what the drawing freed in it.
    malloc_trim(0);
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
    return _working == 0;
}

void BackgroundDrawing::add(DrawingBatch& batch) {
    std::vector<Picture> pictures;
    std::vector<Picture> withText;
    auto [jobs, uses] = batch.take();
    for (std::size_t job = 0; job < jobs.size(); ++job) {
        Picture picture{std::move(jobs[job]), std::move(uses[job])};
        (showsText(*picture.job.graphic) ? withText : pictures).push_back(std::move(picture));
    }
    // The largest first, so that none of them is left to draw alone at the end while the other threads idle.
    std::ranges::stable_sort(pictures, std::ranges::greater(),
                             [](const Picture& picture) { return picture.job.bytes(); });
    const std::size_t shared = pictures.size();
    {
        const std::scoped_lock lock(_mutex);
        _unused += pictures.size() + withText.size();
        std::ranges::move(withText, std::back_inserter(_withText));
        std::ranges::move(pictures, std::back_inserter(_waiting));
    }
    _changed.notify_all();
    // No more threads than there are pictures to share among them, and none for text.
    const std::size_t threads = std::min(maxThreads(), _workers.size() + shared);
    while (_workers.size() < threads) {
        {
            const std::scoped_lock lock(_mutex);
            ++_working;
        }
        _workers.emplace_back([this] { work(); });
    }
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
            if (_unused == 0 || _stopping)
                return;
        }
        useNext(true);
    }
}

bool BackgroundDrawing::useNext(bool wait) {
    {
        const std::scoped_lock lock(_mutex);
        if (_failure || _stopping)
            return false;
    }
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
        _bytesInFlight -= picture.job.bytes();
        lock.unlock();
        _changed.notify_all();
        return picture;
    }
    if (_withText.empty())
        return std::nullopt;
    Picture picture = std::move(_withText.front());
    _withText.pop_front();
    lock.unlock();
    drawPicture(picture.job);
    return picture;
}

void BackgroundDrawing::work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [&] {
            return _stopping || (!_waiting.empty() &&
                                 (_bytesInFlight == 0 ||
                                  _bytesInFlight + _waiting.front().job.bytes() <= _maxBytesInFlight));
        });
        if (_stopping || _failure)
            break;
        Picture picture = std::move(_waiting.front());
        _waiting.pop_front();
        _bytesInFlight += picture.job.bytes();
        lock.unlock();
        std::exception_ptr error;
        try {
            drawPicture(picture.job);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        // Kept here even when stopping, or when it failed, since what it holds goes on the calling thread.
        if (error) {
            _bytesInFlight -= picture.job.bytes();
            _failed.push_back(std::move(picture));
            if (!_failure)
                _failure = error;
        } else {
            _drawn.push_back(std::move(picture));
        }
        _changed.notify_all();
    }
    --_working;
}

} // namespace kiv
