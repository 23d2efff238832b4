/*
 * Moves an animation along with a particle. The base class changes the position and the animation
 * counts the frames, while `worldTransform` joins position, offset, scale and rotation for both
 * `draw` and `getBounds`.
 */
#include "kiv/game/effects/AnimationParticle.h"

#include "kiv/game/objects/SceneGraphUtility.h"
#include "kiv/math/MathUtility.h"

namespace kiv {

void AnimationParticle::setScaleX(double scaleX) {
    _scale.x = scaleX;
    _orientation.reset();
}

void AnimationParticle::setScaleY(double scaleY) {
    _scale.y = scaleY;
    _orientation.reset();
}

void AnimationParticle::setRotation(double rotation) {
    _rotation = rotation;
    _orientation.reset();
}

void AnimationParticle::configure(const Value& configuration) {
    _graphicID = configuration.get<std::string>("resourceID");
    _offset = configuration.get("offset", Point{});
    _maxStartingFrame = configuration.get("maxStartingFrame", 0);
}

void AnimationParticle::initialize(const Value& state) {
    Particle::initialize(state);
    _animation.start(_drawContext, _graphicID);
    // The skip leaves at least the last frame to show: with a maximum of 10 and 4 frames, the
    // upper limit is 3. An animation without frames already counts as completed.
    if (_maxStartingFrame > 0 && !_animation.completed())
        _animation.advance(MathUtility::random(0, std::min(_maxStartingFrame, _animation.frameCount() - 1)));
}

void AnimationParticle::deinitialize() {
    _animation.stop();
    Particle::deinitialize();
}

void AnimationParticle::update(double frameTime) {
    Particle::update(frameTime);
    _animation.advance();
}

void AnimationParticle::draw(DrawContext3D&, const Matrix& parentMatrix,
                             const OptionalColorTransform& parentColorTransform) {
    _animation.draw(worldTransform(parentMatrix), parentColorTransform);
}

Rectangle AnimationParticle::getBounds(const Matrix& matrix) const {
    return _animation.getBounds(worldTransform(matrix));
}

Matrix AnimationParticle::worldTransform(const Matrix& parentMatrix) const {
    if (!_orientation)
        _orientation = Matrix().scale(_scale.x, _scale.y).rotate(_rotation);
    // Translating a copy keeps the position out of the cached matrix. The offset is added after
    // the particle's own scale and rotation, so these do not affect it.
    Matrix own = *_orientation;
    return SceneGraphUtility::getConcatenatedTransform(parentMatrix,
                                                       own.translate(x() + _offset.x, y() + _offset.y));
}

} // namespace kiv
