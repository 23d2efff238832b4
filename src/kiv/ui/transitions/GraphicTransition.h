#pragma once

#include "kiv/ui/transitions/Transition.h"

namespace kiv {

/// A transition that takes time. One without a duration jumps to its end when the delay is over.
class GraphicTransition : public Transition {
public:
    GraphicTransition(std::shared_ptr<DisplayObject> target, TransitionDirection direction,
                      double duration = 1);

    double duration() const { return _duration; }
    void setDuration(double duration) { _duration = duration; }
    /// The seconds already animated, within 0 and the duration.
    double position() const { return _position; }
    void setPosition(double position);
    bool complete() const override;

    /// Reads `duration` (1 when absent) and `delay` (0), both in seconds.
    void configure(const Value& configuration) override;
    void start() override;
    void update(double step) override;

protected:
    /// Shows the state at a progress from 0 to 1. Not called once the target is gone.
    virtual void updatePosition(double progress);

private:
    double progress() const;

    double _duration;
    double _position = 0;
    double _elapsedTime = 0;
    double _delay = 0;
    bool _advanced = false;
};

} // namespace kiv
