#include "platform/system/Timer.h"

#include "platform/system/Clock.h"

#include <algorithm>

namespace platform {

namespace {

/// Six frames must count as 100 ms, however their sum was rounded.
constexpr double TOLERANCE = 1e-3;

std::vector<Timer*> runningTimers;
/// The running list has room for all of them, so that starting one allocates nothing.
std::size_t timerCount = 0;
std::uint64_t currentRound = 0;

} // namespace

Timer::Timer(double delay, int repeatCount) : _delay(delay), _repeatCount(repeatCount) {
    if (++timerCount > runningTimers.capacity())
        runningTimers.reserve(2 * timerCount);
}

Timer::~Timer() {
    stop();
    --timerCount;
}

void Timer::start() {
    if (_running)
        return;
    _dueTime = applicationClock().elapsedTime() + _delay;
    _round = currentRound;
    _running = true;
    runningTimers.push_back(this);
}

void Timer::stop() {
    if (_running)
        std::erase(runningTimers, this);
    _running = false;
}

void Timer::reset() {
    stop();
    _currentCount = 0;
}

void Timer::tickAll(double time) {
    ++currentRound;
    // Any tick may start, stop or destroy any timer, so each search begins anew.
    while (true) {
        Timer* earliest = nullptr;
        for (Timer* timer : runningTimers)
            if (timer->_round != currentRound && (!earliest || timer->_dueTime < earliest->_dueTime))
                earliest = timer;
        if (!earliest || earliest->_dueTime > time + TOLERANCE)
            return;
        earliest->tick(time);
    }
}

void Timer::stopAll() {
    while (!runningTimers.empty())
        runningTimers.back()->stop();
}

void Timer::tick(double time) {
    const auto self = keepAlive();
    _round = currentRound;
    // Ticks that a stall swallowed are not made up for.
    _dueTime = (_dueTime + _delay > time ? _dueTime : time) + _delay;
    ++_currentCount;
    const auto isSpent = [this] { return _repeatCount > 0 && _currentCount >= _repeatCount; };
    if (isSpent())
        stop();
    dispatchEvent(Event(TIMER));
    if (isSpent())
        dispatchEvent(Event(TIMER_COMPLETE));
}

} // namespace platform
