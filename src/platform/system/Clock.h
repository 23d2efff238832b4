#pragma once

namespace platform {

/// The application's source of time, in milliseconds.
class Clock {
public:
    virtual ~Clock() = default;

    /// Since some fixed moment. It never runs backward.
    virtual double elapsedTime() const = 0;
    /// Since 1970.
    virtual double currentTime() const = 0;
};

/// The machine's own clock.
const Clock& systemClock();

/// The clock behind timers and `currentTime`: the running application's, or else the machine's.
const Clock& applicationClock();
void setApplicationClock(const Clock& clock);

} // namespace platform
