#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace kiv {

/// Drawing done on a thread of its own, ahead of need. Letting go of it never waits: it is told to stop,
/// which it asks before each frame of a clip that it draws, and `endAll` waits for what is left of every
/// drawing when the game ends, one such frame each at most, so that none draws on while the managers and the
/// kept rasters go.
class DrawingAhead {
public:
    /// Runs on the new thread, and returns early once `stopped` is set. What it throws is dropped: whatever
    /// failed fails again, and is told, where the picture is drawn as usual.
    using Work = std::function<void(const std::atomic<bool>& stopped)>;

    DrawingAhead() = default;
    explicit DrawingAhead(Work work);
    DrawingAhead(DrawingAhead&& other) noexcept = default;
    DrawingAhead& operator=(DrawingAhead&& other) noexcept;
    ~DrawingAhead();

    /// Whether there is a drawing, ended or not.
    bool valid() const { return _thread != nullptr; }
    /// Whether it has ended, so that what it wrote may be read.
    bool isDone() const;

    /// Stops every drawing, let go of or not, and waits for each.
    static void endAll();

private:
    struct Thread;
    struct Running;
    static Running& running();
    void letGo();

    std::shared_ptr<Thread> _thread;
};

} // namespace kiv
