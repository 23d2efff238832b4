/*
 * Moves a given set of seeds at constant speed on randomly wandering courses while their pictures
 * turn back to upright. Initialization makes one seed for each entry of the state, and update adds
 * no more. Turning and steering come before the base update, so that it works with the new
 * velocities. Each seed finds the camera through its effect to tell whether it is still near the
 * view.
 */
#include "tolva/game/effects/DandelionSeedEffect.h"

#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "platform/display/DisplayObject.h"
#include "platform/system/Environment.h"

namespace tolva {

void DandelionSeedParticle::straighten(double maxAngle) {
    // The remainder keeps its sign and is less than a full turn; beyond half a turn the other way
    // round is shorter. A rotation of 1.5 PI gives -1.5 PI, which becomes 0.5 PI, so the seed
    // turns onward rather than back.
    double remaining = std::fmod(-_rotation, 2 * PI);
    if (std::abs(remaining) > PI)
        remaining -= std::copysign(2 * PI, remaining);
    // The last step sets exactly 0, so the picture does not swing about upright.
    _rotation = std::abs(remaining) > maxAngle ? _rotation + std::copysign(maxAngle, remaining) : 0;
}

void DandelionSeedParticle::steer(double angle, double speed) {
    _movementDirection += angle;
    // The velocity is built anew from the angle, so the speed does not drift however often the
    // course changes.
    setVelocity(Point{std::cos(_movementDirection), std::sin(_movementDirection)} * speed);
}

bool DandelionSeedParticle::completed() const {
    const Rectangle bounds = _graphicBounds.translated(_effect->position() + position());
    return !bounds.intersects(_effect->sceneGraph()->camera()->viewPort());
}

void DandelionSeedEffect::configure(const Value& configuration) {
    const auto resourceID = configuration.get<std::string>("resourceID");
    setGraphicID(resourceID);
    _speed = configuration.get<int>("speed");
    _rotationSpeed = configuration.get<double>("rotationSpeed");
    _directionChangeSpeed = configuration.get<double>("directionChangeSpeed");

    const int margin = configuration.get<int>("viewPortMargin");
    // The margin is part of the bounds: at 20, a seed lasts until its picture is 20 units outside
    // the view.
    _graphicBounds =
        kiv::TextureUtility::requireGraphic(resourceID)->getBounds(nullptr).inflated(margin, margin);
}

void DandelionSeedEffect::initialize(const Value& state) {
    SpriteParticleEffect::initialize(state);
    for (const Value& entry : state.get("particles", ValueArray())) {
        const auto seed = std::make_shared<DandelionSeedParticle>(
            *this, 2 * PI * randomReal(), entry.get<double>("rotation"), _graphicBounds);
        seed->setPosition({entry.get<double>("x"), entry.get<double>("y")});
        addParticle(seed);
    }
}

void DandelionSeedEffect::update(double frameTime) {
    for (const auto& particle : particles()) {
        auto& seed = static_cast<DandelionSeedParticle&>(*particle);
        seed.straighten(_rotationSpeed * frameTime);
        // The random factor lies between -1 and 1. A change speed of 2 and a frame of 0.05 shift
        // the course by at most 0.1 radians either way.
        seed.steer((1 - 2 * randomReal()) * _directionChangeSpeed * frameTime, _speed);
    }
    SpriteParticleEffect::update(frameTime);
}

void DandelionSeedEffect::draw(kiv::DrawContext3D&, const Matrix& parentMatrix,
                               const kiv::OptionalColorTransform& parentColorTransform) {
    const Matrix world = worldTransform(parentMatrix);
    for (const auto& particle : particles())
        renderer().render(matrixOf(*particle, world), parentColorTransform);
}

Matrix DandelionSeedEffect::matrixOf(const kiv::Particle& particle, const Matrix& world) const {
    const auto& seed = static_cast<const DandelionSeedParticle&>(particle);
    // Rotating before translating turns the picture about its own origin, not about the effect's.
    return Matrix().rotate(seed.rotation()).translate(seed.x(), seed.y()).then(world);
}

} // namespace tolva
