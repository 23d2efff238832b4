/*
 * Ties a one-shot animation to the effect's life: `initialize` starts it with the scene's draw
 * context, `update` advances it, and `draw` and `getBounds` place it by the same transform.
 */
#include "kiv/game/effects/AnimationEffect.h"

#include "kiv/game/levels/LevelSceneGraph.h"

namespace kiv {

void AnimationEffect::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("resourceID");
    _offset = configuration.get("offset", Point{});
}

void AnimationEffect::initialize(const Value& state) {
    Effect::initialize(state);
    _animation.start(sceneGraph()->drawContext(), _graphicID);
}

void AnimationEffect::deinitialize() {
    _animation.stop();
    Effect::deinitialize();
}

void AnimationEffect::update(double frameTime) {
    Effect::update(frameTime);
    // The step is one frame whatever `frameTime` is, so the playing speed follows the update rate.
    _animation.advance();
}

void AnimationEffect::draw(DrawContext3D&, const Matrix& parentMatrix,
                           const OptionalColorTransform& parentColorTransform) {
    _animation.draw(worldTransform(parentMatrix, _offset), parentColorTransform);
}

Rectangle AnimationEffect::getBounds(const Matrix& matrix) const {
    return _animation.getBounds(worldTransform(matrix, _offset));
}

} // namespace kiv
