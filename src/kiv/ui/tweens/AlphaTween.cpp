/*
 * Moves the target's alpha between two values as the tween's value changes.
 */
#include "kiv/ui/tweens/AlphaTween.h"

#include "kiv/math/MathUtility.h"

namespace kiv {

AlphaTween::AlphaTween(const std::shared_ptr<DisplayObject>& target, double startAlpha, double endAlpha,
                       double duration, EasingFunction easing)
    : GraphicTween(target, duration, std::move(easing)), startAlpha(startAlpha), endAlpha(endAlpha) {}

std::shared_ptr<AlphaTween> AlphaTween::create(const Value& configuration,
                                               const std::shared_ptr<DisplayObject>& target) {
    // The default start is read once, here, so later alpha changes do not affect it; without a
    // target it is 1.
    return std::make_shared<AlphaTween>(
        target, configuration.get("startAlpha", target ? target->alpha() : 1.0),
        configuration.get("endAlpha", 0.0), configuration.get("duration", 1.0), easingOf(configuration));
}

void AlphaTween::updatePosition(double value) {
    if (const auto target = targetGraphic())
        target->setAlpha(MathUtility::lerp(startAlpha, endAlpha, value));
}

} // namespace kiv
