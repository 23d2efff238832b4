/*
 * Reads the machine's steady and wall clocks in milliseconds, and keeps a pointer to the clock
 * that an application puts in their place.
 */
#include "platform/system/Clock.h"

#include <chrono>

namespace platform {

namespace {

template <class Source>
double millisecondsOf() {
    return std::chrono::duration<double, std::milli>(Source::now().time_since_epoch()).count();
}

class SystemClock final : public Clock {
public:
    double elapsedTime() const override { return millisecondsOf<std::chrono::steady_clock>(); }
    double currentTime() const override { return millisecondsOf<std::chrono::system_clock>(); }
};

// Not owned: another clock must be set before this one is destroyed.
const Clock* chosenClock = nullptr;

} // namespace

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

const Clock& applicationClock() {
    return chosenClock ? *chosenClock : systemClock();
}

void setApplicationClock(const Clock& clock) {
    chosenClock = &clock;
}

} // namespace platform
