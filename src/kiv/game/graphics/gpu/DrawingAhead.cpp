#include "kiv/game/graphics/gpu/DrawingAhead.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kiv {

struct DrawingAhead::Thread {
    std::atomic<bool> stopped = false;
    /// Set once the work and what it held are gone.
    std::atomic<bool> done = false;
    std::thread thread;

    ~Thread() {
        stopped = true;
        if (thread.joinable())
            thread.join();
    }
};

/// Every drawing until it has been joined.
struct DrawingAhead::Running {
    std::mutex mutex;
    std::vector<std::shared_ptr<Thread>> threads;

    /// Joins those that have ended. The caller holds the lock.
    void joinEnded() {
        std::erase_if(threads, [](const std::shared_ptr<Thread>& thread) {
            if (!thread->done)
                return false;
            if (thread->thread.joinable())
                thread->thread.join();
            return true;
        });
    }
};

auto DrawingAhead::running() -> Running& {
    // Never destroyed: a drawing may be let go of while the process's statics go.
    static auto* const running = new Running;
    return *running;
}

DrawingAhead::DrawingAhead(Work work) : _thread(std::make_shared<Thread>()) {
    Thread* const thread = _thread.get();
    {
        Running& all = running();
        const std::scoped_lock lock(all.mutex);
        all.joinEnded();
        all.threads.push_back(_thread);
    }
    // The thread is joined before its record goes, which the list of those running holds until then.
    thread->thread = std::thread([thread, work = std::move(work)]() mutable {
        try {
            work(thread->stopped);
        } catch (...) {
            // Told where the picture is drawn as usual.
        }
        // What it held goes here, and before it counts as done.
        work = nullptr;
        thread->done = true;
    });
}

DrawingAhead& DrawingAhead::operator=(DrawingAhead&& other) noexcept {
    if (this != &other) {
        letGo();
        _thread = std::move(other._thread);
    }
    return *this;
}

DrawingAhead::~DrawingAhead() {
    letGo();
}

bool DrawingAhead::isDone() const {
    return _thread && _thread->done;
}

void DrawingAhead::endAll() {
    std::vector<std::shared_ptr<Thread>> threads;
    {
        Running& all = running();
        const std::scoped_lock lock(all.mutex);
        threads = std::exchange(all.threads, {});
    }
    for (const auto& thread : threads)
        thread->stopped = true;
    for (const auto& thread : threads) {
        if (thread->thread.joinable())
            thread->thread.join();
    }
}

void DrawingAhead::letGo() {
    if (!_thread)
        return;
    _thread->stopped = true;
    Running& all = running();
    const std::scoped_lock lock(all.mutex);
    all.joinEnded();
    _thread = nullptr;
}

} // namespace kiv
