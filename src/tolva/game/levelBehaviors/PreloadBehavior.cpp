/*
 * Acquires the configured pictures on activation and again at each resize of the draw context, and
 * gives them up on deactivation. `configure` has to come first, since its ID lists drive both.
 */
#include "tolva/game/levelBehaviors/PreloadBehavior.h"

#include "kiv/game/graphics/StreamingAnimationGraphic.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/LevelSceneGraph.h"

namespace tolva {

void PreloadBehavior::configure(const Value& configuration) {
    _sheetGraphicIDs = configuration.get<std::vector<std::string>>("sheetGraphics");
    _spriteIDs = configuration.get<std::vector<std::string>>("sprites");
    _repeatingSpriteIDs = configuration.get<std::vector<std::string>>("repeatingSprites");
    _streamingClipIDs = configuration.get<std::vector<std::string>>("streamingClips");
}

void PreloadBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    acquirePictures();
    sceneGraph()->drawContext()->addEventListener(Event::RESIZE, this, &PreloadBehavior::acquirePictures);
}

void PreloadBehavior::deactivate() {
    // The draw context may already be gone here. The renderer handles are dropped either way.
    if (const auto& drawContext = sceneGraph()->drawContext()) {
        drawContext->removeEventListeners(this);
        for (const std::string& id : _sheetGraphicIDs)
            drawContext->releaseSpriteSheet(id);
    }
    _renderers.clear();
    LevelBehaviorBase::deactivate();
}

void PreloadBehavior::acquirePictures() {
    // Handles from before a resize are let go first, so that old and new ones are not held
    // together. On the first call the list is empty.
    _renderers.clear();
    // All drawn together first, which is quicker than one after the other as each is asked for.
    sceneGraph()->drawContext()->prepareRenderers(_repeatingSpriteIDs, _sheetGraphicIDs);
    for (const std::string& id : _sheetGraphicIDs)
        sceneGraph()->drawContext()->retainSpriteSheet(id);
    for (const std::string& id : _spriteIDs)
        _renderers.emplace_back(sceneGraph()->drawContext()->acquireSpriteRenderer(id));
    for (const std::string& id : _repeatingSpriteIDs)
        _renderers.emplace_back(sceneGraph()->drawContext()->acquireRepeatingSpriteRenderer(id));
    // Prepared for the present scale, which is why a resize has to come through here again.
    for (const std::string& id : _streamingClipIDs)
        kiv::StreamingAnimationGraphic::prepare(id, sceneGraph()->drawContext()->scale());
}

} // namespace tolva
