#pragma once

#include "kiv/ui/tweens/GraphicTween.h"

namespace kiv {

/// Fades a display object.
class AlphaTween : public GraphicTween {
public:
    explicit AlphaTween(const std::shared_ptr<DisplayObject>& target = nullptr, double startAlpha = 1,
                        double endAlpha = 0, double duration = 1, EasingFunction easing = {});

    /// Reads `startAlpha` (by default the target's present alpha), `endAlpha`, `duration` and `easing`.
    static std::shared_ptr<AlphaTween> create(const Value& configuration,
                                              const std::shared_ptr<DisplayObject>& target = nullptr);

    double startAlpha;
    double endAlpha;

protected:
    void updatePosition(double value) override;
};

} // namespace kiv
