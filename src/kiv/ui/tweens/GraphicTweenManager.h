#pragma once

#include "kiv/ui/tweens/TweenManager.h"

namespace kiv {

/// Steps its tweens by a fixed time on every frame of a display object, for as long as it has any.
class GraphicTweenManager : public TweenManager {
public:
    /// `target` is usually the owner, and must last until the manager is disposed.
    explicit GraphicTweenManager(DisplayObject* target = nullptr, double increment = 1)
        : _target(target), _increment(increment) {}

    /// Like `createTween`, for a tween of a display object.
    static std::shared_ptr<TweenBase> createGraphicTween(const Type* type, const Value& configuration,
                                                         const std::shared_ptr<DisplayObject>& target);

    /// Also readies the target's list of frame listeners.
    void reserve(std::size_t count) override;
    void add(std::shared_ptr<TweenBase> tween) override;
    /// The tween joins the list once `delay` seconds have passed, and starts on the update after that.
    void addDelayedTween(std::shared_ptr<TweenBase> tween, double delay);
    void remove(std::shared_ptr<TweenBase> tween) override;
    /// Leaves alone the tweens that are still waiting.
    void removeByTarget(const DisplayObject* target);

    void update(double step) override;
    void dispose() override;

private:
    struct DelayedTween {
        std::shared_ptr<TweenBase> tween;
        double delay;
    };

    void onEnterFrame();
    void updateListening();

    DisplayObject* _target;
    double _increment;
    std::vector<DelayedTween> _delayedTweens;
};

} // namespace kiv
