#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Maps a position from 0 to 1 to the value that is shown. An empty one leaves it as it is.
using EasingFunction = std::function<double(double)>;

/// Moves a position from 0 to 1 over time, for a subclass to show. Sends `Event::COMPLETE` at the end.
class TweenBase : public EventDispatcher {
public:
    explicit TweenBase(double duration = 1, EasingFunction easing = {})
        : duration(duration), easingFunction(std::move(easing)) {}

    double position() const { return _position; }
    /// Holds it within 0 and 1, shows it, and leaves the tween running.
    void setPosition(double position);
    bool complete() const { return _position >= 1 && loops > 0 && currentLoop >= loops; }

    /// Runs from the beginning.
    void start();
    void stop() { _started = false; }
    /// A tween that is not running only starts, and advances with the next update.
    void update(double step);

    /// Seconds for one pass. At 0 or less, every update is a whole pass.
    double duration;
    EasingFunction easingFunction;
    /// The number of passes; 0 or less repeats for ever.
    int loops = 1;
    /// The passes finished since the start.
    int currentLoop = 0;

protected:
    /// Shows the eased position.
    virtual void updatePosition(double) {}

    /// The function under `easing` in a configuration, if there is one.
    static EasingFunction easingOf(const Value& configuration);

private:
    double _position = 0;
    bool _started = false;
};

} // namespace kiv
