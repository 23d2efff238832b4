/*
 * Blends the target's colours with one solid colour through a colour transform.
 */
#include "kiv/ui/transitions/ColorFadeTransition.h"

#include "kiv/ui/ColorUtility.h"
#include "platform/display/DisplayObject.h"

namespace kiv {

ColorFadeTransition::ColorFadeTransition(std::shared_ptr<DisplayObject> target, TransitionDirection direction,
                                         double duration, unsigned color)
    : GraphicTransition(std::move(target), direction, duration), _color(color) {}

void ColorFadeTransition::configure(const Value& configuration) {
    GraphicTransition::configure(configuration);
    _color = configuration.get("color", 0U);
}

void ColorFadeTransition::dispose() {
    // A repeated disposal finds no target and skips this.
    if (target())
        updatePosition(1);
    GraphicTransition::dispose();
}

void ColorFadeTransition::updatePosition(double progress) {
    // The share of the solid colour: Out goes from 0 to 1, In from 1 to 0.
    const double amount = direction() == TransitionDirection::Out ? progress : 1 - progress;

    ColorTransform tint;
    // At an amount of 0.25, a channel of 200 tinted toward 100 becomes 200 * 0.75 + 100 * 0.25 =
    // 175.
    tint.redMultiplier = tint.greenMultiplier = tint.blueMultiplier = 1 - amount;
    tint.redOffset = ColorUtility::red(_color) * amount;
    tint.greenOffset = ColorUtility::green(_color) * amount;
    tint.blueOffset = ColorUtility::blue(_color) * amount;
    target()->setColorTransform(tint);
}

} // namespace kiv
