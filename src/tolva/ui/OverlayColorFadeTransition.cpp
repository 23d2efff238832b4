/*
 * Covers the scenes' parent with a named shape in one colour and drives its alpha from the
 * progress of the base transition. The constructor finds or makes the shape, so it needs the
 * target to have a parent that is on the stage. A way in with no current level also listens to the
 * level model, and progress stands still until that reference is dropped.
 */
#include "tolva/ui/OverlayColorFadeTransition.h"

#include "kiv/game/events/LevelEvent.h"
#include "kiv/mvc/ModelManager.h"
#include "platform/display/Stage.h"

#include <utility>

namespace tolva {

OverlayColorFadeTransition::OverlayColorFadeTransition(std::shared_ptr<DisplayObject> target,
                                                       kiv::TransitionDirection direction, double duration,
                                                       unsigned color)
    : GraphicTransition(std::move(target), direction, duration), _color(color) {
    DisplayObjectContainer& scenes = *this->target()->parent();
    _overlay = as<Shape>(scenes.getChildByName(OVERLAY_NAME));
    if (!_overlay) {
        _overlay = std::make_shared<Shape>();
        _overlay->setName(OVERLAY_NAME);
    }
    // Adding it again also lifts a reused overlay above a scene that was added after it.
    scenes.addChild(_overlay);
    drawOverlay();
    updatePosition(0);

    const auto levelModel = kiv::ModelManager::getModel<kiv::ILevelModel>();
    if (isComingIn() && !levelModel->currentLevel()) {
        _levelModel = levelModel;
        _levelModel->addEventListener(kiv::LevelEvent::LOADED, this,
                                      &OverlayColorFadeTransition::stopWaiting);
    }
}

void OverlayColorFadeTransition::configure(const Value& configuration) {
    GraphicTransition::configure(configuration);
    _color = configuration.get("color", _color);
    drawOverlay();
}

void OverlayColorFadeTransition::start() {
    GraphicTransition::start();
    _overlay->stage()->addEventListener(Event::RESIZE, this, &OverlayColorFadeTransition::drawOverlay);
}

// While the model is held the base gets no time, so the fade later starts from its beginning
// rather than part way.
void OverlayColorFadeTransition::update(double step) {
    if (!_levelModel)
        GraphicTransition::update(step);
}

void OverlayColorFadeTransition::dispose() {
    stopWaiting();
    // Emptying the field first turns any later drawOverlay into a no-op. An overlay already off
    // the stage has no listeners to remove there.
    if (const auto overlay = std::exchange(_overlay, nullptr); overlay && overlay->stage()) {
        overlay->stage()->removeEventListeners(this);
        if (isComingIn())
            overlay->parent()->removeChild(overlay);
    }
    GraphicTransition::dispose();
}

void OverlayColorFadeTransition::updatePosition(double progress) {
    // At progress 0.25 the way in has alpha 0.75 and the way out 0.25.
    _overlay->setAlpha(isComingIn() ? 1 - progress : progress);
}

void OverlayColorFadeTransition::drawOverlay() {
    if (!_overlay)
        return;
    const Stage& stage = *_overlay->stage();
    Graphics& graphics = _overlay->graphics();
    graphics.clear();
    graphics.beginFill(_color);
    graphics.drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    graphics.endFill();
}

void OverlayColorFadeTransition::stopWaiting() {
    if (const auto levelModel = std::exchange(_levelModel, nullptr))
        levelModel->removeEventListeners(this);
}

} // namespace tolva
