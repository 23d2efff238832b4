#pragma once

#include "kiv/ui/tweens/TweenBase.h"
#include "platform/display/DisplayObject.h"

namespace kiv {

/// A tween that acts on a display object. It does not keep that object alive.
class GraphicTween : public TweenBase {
public:
    explicit GraphicTween(const std::shared_ptr<DisplayObject>& target = nullptr, double duration = 1,
                          EasingFunction easing = {})
        : TweenBase(duration, std::move(easing)), _target(target) {}

    std::shared_ptr<DisplayObject> targetGraphic() const { return _target.lock(); }
    /// Stops a tween that already had a target.
    void setTargetGraphic(const std::shared_ptr<DisplayObject>& target) {
        if (!_target.expired())
            stop();
        _target = target;
    }

private:
    std::weak_ptr<DisplayObject> _target;
};

} // namespace kiv
