/*
 * Holds one sprite renderer for all particles of an effect and acquires it anew when the draw
 * context is resized. The bounds use the subclass's matrixOf, so a draw that places pictures by it
 * agrees with them.
 */
#include "tolva/game/effects/SpriteParticleEffect.h"

#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/LevelSceneGraph.h"

namespace tolva {

void SpriteParticleEffect::initialize(const Value& state) {
    ParticleEffect::initialize(state);
    acquireRenderer();
    sceneGraph()->drawContext()->addEventListener(Event::RESIZE, this,
                                                  &SpriteParticleEffect::acquireRenderer);
}

void SpriteParticleEffect::deinitialize() {
    // Without a renderer there is no listener to remove, and the scene graph is not touched.
    if (_renderer)
        sceneGraph()->drawContext()->removeEventListeners(this);
    _renderer.reset();
    ParticleEffect::deinitialize();
}

Rectangle SpriteParticleEffect::getBounds(const Matrix& matrix) const {
    return boundsOfParts(particles(), matrix, [this](const kiv::Particle& particle, const Matrix& world) {
        return _renderer->getRenderBounds(matrixOf(particle, world));
    });
}

void SpriteParticleEffect::acquireRenderer() {
    _renderer = sceneGraph()->drawContext()->acquireSpriteRenderer(_graphicID);
}

} // namespace tolva
