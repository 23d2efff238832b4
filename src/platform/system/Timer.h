#pragma once

#include "platform/events/EventDispatcher.h"

namespace platform {

/// Ticks between frames, at most once a frame, for as long as it runs and exists.
/// One that a listener may destroy must be owned by a `shared_ptr`.
class Timer final : public EventDispatcher {
public:
    static constexpr EventType<Event> TIMER{"timer"};
    /// Follows the last tick.
    static constexpr EventType<Event> TIMER_COMPLETE{"timerComplete"};

    /// The delay is in milliseconds. A repeat count of 0 never completes.
    explicit Timer(double delay, int repeatCount = 0);
    Timer(const Timer&) = delete;
    ~Timer() override;

    double delay() const { return _delay; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int repeatCount) { _repeatCount = repeatCount; }
    /// The ticks since it was made or reset.
    int currentCount() const { return _currentCount; }
    bool running() const { return _running; }

    /// The next tick comes one whole delay from now. Does nothing while it runs.
    void start();
    /// Keeps the count of ticks.
    void stop();
    /// Stops, and forgets the count of ticks.
    void reset();

private:
    friend class Application;

    /// Ticks the running timers that are due, the earliest first.
    static void tickAll(double time);
    static void stopAll();
    void tick(double time);

    double _delay;
    int _repeatCount;
    int _currentCount = 0;
    bool _running = false;
    double _dueTime = 0;
    /// The round of `tickAll` in which it last started or ticked.
    std::uint64_t _round = 0;
};

} // namespace platform
