#pragma once

#include "kiv/IDisposable.h"
#include "kiv/configuration/IConfigurable.h"
#include "kiv/ui/transitions/ITransition.h"

namespace kiv {

/// The base of transitions. By itself it shows nothing and ends on its first update.
class Transition : public ITransition, public virtual IConfigurable, public virtual IDisposable {
public:
    explicit Transition(std::shared_ptr<DisplayObject> target = nullptr,
                        TransitionDirection direction = TransitionDirection::In);

    /// Null once disposed.
    const std::shared_ptr<DisplayObject>& target() const override { return _target; }
    TransitionDirection direction() const override { return _direction; }
    bool complete() const override { return true; }

    void configure(const Value&) override {}
    void start() override {}
    void update(double step) override;
    void stop() override;
    /// Runs on completion and again on `stop`, so an override must bear repeating.
    void dispose() override;

protected:
    /// Disposes the transition and sends `Event::COMPLETE`.
    virtual void onComplete();

private:
    std::shared_ptr<DisplayObject> _target;
    TransitionDirection _direction;
};

} // namespace kiv
