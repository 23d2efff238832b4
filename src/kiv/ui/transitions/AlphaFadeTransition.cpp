/*
 * Maps progress to alpha, rising for In and falling for Out.
 */
#include "kiv/ui/transitions/AlphaFadeTransition.h"

#include "platform/display/DisplayObject.h"

namespace kiv {

void AlphaFadeTransition::dispose() {
    if (target()) {
        target()->setCacheAsBitmap(false);
        // Must precede the base disposal, which drops the target.
        updatePosition(1);
    }
    GraphicTransition::dispose();
}

void AlphaFadeTransition::updatePosition(double progress) {
    target()->setAlpha(direction() == TransitionDirection::In ? progress : 1 - progress);
}

} // namespace kiv
