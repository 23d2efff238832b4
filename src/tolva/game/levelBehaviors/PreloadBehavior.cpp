#include "tolva/game/levelBehaviors/PreloadBehavior.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/LevelSceneGraph.h"

namespace tolva {

void PreloadBehavior::configure(const Value& configuration) {
    _repeatingSpriteIDs = configuration.get<std::vector<std::string>>("repeatingSprites");
}

void PreloadBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    acquireRenderers();
    sceneGraph()->drawContext()->addEventListener(Event::RESIZE, this, &PreloadBehavior::acquireRenderers);
}

void PreloadBehavior::deactivate() {
    if (const auto& drawContext = sceneGraph()->drawContext())
        drawContext->removeEventListeners(this);
    _renderers.clear();
    LevelBehaviorBase::deactivate();
}

void PreloadBehavior::acquireRenderers() {
    _renderers.clear();
    for (const std::string& id : _repeatingSpriteIDs)
        _renderers.emplace_back(sceneGraph()->drawContext()->acquireRepeatingSpriteRenderer(id));
}

} // namespace tolva
