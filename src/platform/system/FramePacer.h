#pragma once

#include <algorithm>

namespace platform {

/// Keeps frames evenly spaced. Times are in milliseconds.
class FramePacer {
public:
    /// How long to wait, at the end of a frame, before the next one begins.
    /// A little lateness is made good; after a stall the frames carry on from now and do not race.
    double waitAfterFrame(double time, double frameTime) {
        _nextStart += frameTime;
        if (time > _nextStart + frameTime)
            _nextStart = time;
        return std::max(_nextStart - time, 0.0);
    }

private:
    double _nextStart = 0;
};

} // namespace platform
