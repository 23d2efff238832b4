/*
 * Shows the splash artwork, lays it out on reaching the stage and again whenever the stage is
 * resized. Leaving the stage removes its listeners and disposes of the layout.
 */
#include "tolva/touchscreen/views/SplashView.h"

#include "platform/assets/GraphicAssets.h"
#include "platform/display/Stage.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/ui/StageLayout.h"

namespace tolva::touchscreen {

SplashView::SplashView() {
    fill(GraphicAssets::get(graphicID("SplashView")));
    addEventListener(Event::ADDED_TO_STAGE, this, &SplashView::onAddedToStage);
}

void SplashView::onAddedToStage() {
    removeEventListener(Event::ADDED_TO_STAGE, this, &SplashView::onAddedToStage);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &SplashView::onRemovedFromStage);

    StageLayout(_layoutManager, *requireChild("titleTextField")).fromRight().fromBottom();
    StageLayout(_layoutManager, *requireChild("graphic")).fromCenter();
    StageLayout(_layoutManager, *requireChild("background")).stretch();
    // Called directly once, since the resize event tells only of later changes.
    fitStage();
    stage()->addEventListener(Event::RESIZE, this, &SplashView::fitStage);
}

void SplashView::onRemovedFromStage() {
    stage()->removeEventListeners(this);
    removeEventListeners(this);
    _layoutManager.dispose();
}

void SplashView::fitStage() {
    // The smaller ratio keeps the whole 700 by 700 area in sight: a stage of 1400 by 1050 gives 2
    // and 1.5, so the scale is 1.5.
    const double scale =
        std::min(stage()->stageWidth() / DEFAULT_WIDTH, stage()->stageHeight() / DEFAULT_HEIGHT);
    setScaleX(scale);
    setScaleY(scale);
    _layoutManager.update();
}

} // namespace tolva::touchscreen
