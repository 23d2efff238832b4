/*
 * Picks an animation in each update from how she moves, or repeats a forced one, and gives it to
 * the body graphics together with her facing. The head positions are read from the clips during
 * configuration, and `bodyPosition` then looks them up by the animation and frame of the first
 * graphic. Contact events supply the ground material that decides whether braking can raise dust.
 * Skin events make it fetch the graphics again, since those it holds may have been replaced.
 */
#include "tolva/game/objectBehaviors/player/PlayerGraphicBehavior.h"

#include "kiv/game/graphics/AnimationSetGraphic.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/math/MathUtility.h"
#include "platform/display/MovieClip.h"
#include "tolva/game/events/ContactEvent.h"
#include "tolva/game/events/SkinEvent.h"
#include "tolva/game/objectBehaviors/Lookups.h"
#include "tolva/game/objectBehaviors/MaterialBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"

namespace tolva {
namespace {

using kiv::MathUtility::randomFloat;

std::vector<Point> headPositionsOf(const std::string& resourceID) {
    const auto clip = kiv::TextureUtility::requireClip(resourceID);

    std::vector<Point> positions;
    // Clip frames count from 1 and the list from 0, so frame 1 lands at index 0. The head is
    // looked up after each step, when the clip stands at that frame.
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
        clip->gotoAndStop(frame);
        const auto head = clip->requireChild("head");
        positions.push_back({head->x(), head->y()});
    }
    return positions;
}

} // namespace

void PlayerGraphicBehavior::configure(const Value& configuration) {
    _graphicIDs = configuration.get<std::vector<std::string>>("graphics");
    _normalSpeed = configuration.get<double>("normalSpeed");
    _bodyPositions.clear();
    for (const auto& [animationID, resourceID] : configuration["bodyGraphicResources"].map())
        _bodyPositions.push_back({animationID, headPositionsOf(resourceID.text())});

    _dustParticleType = requireEffectType(configuration.get<std::string>("dustParticleType"));
    _dustParticlePosition = configuration.get<Point>("dustParticlePosition");
    _minDustParticleDelay = configuration.get<double>("minDustParticleDelay");
    _maxDustParticleDelay = configuration.get<double>("maxDustParticleDelay");

    _groundContactEffectType = requireEffectType(configuration.get<std::string>("groundContactEffectType"));
    _groundContactEffectMinSpeed = configuration.get("groundContactEffectMinSpeed", 0);
    _groundContactEffectMaxSpeed = configuration.get("groundContactEffectMaxSpeed", 0);
}

void PlayerGraphicBehavior::activate(const Value& state) {
    GameObjectBehaviorBase::activate(state);
    findGraphics();
    _movement = gameObject()->getBehaviorByType<PlayerMovementBehavior>();
    _runSpeed = {};
    // The delay is drawn up to this maximum, so the first braking can raise dust at once.
    _timeSinceDustParticle = _maxDustParticleDelay;
    drawDustParticleDelay();

    gameObject()->addEventListener(ContactEvent::GROUND_CONTACTED, this,
                                   &PlayerGraphicBehavior::onGroundContacted);
    gameObject()->addEventListener(SkinEvent::UPDATED, this, &PlayerGraphicBehavior::findGraphics);
}

void PlayerGraphicBehavior::deactivate() {
    gameObject()->removeEventListeners(this);
    _graphics.clear();
    _movement.reset();
    GameObjectBehaviorBase::deactivate();
}

void PlayerGraphicBehavior::findGraphics() {
    _graphics.clear();
    for (const std::string& id : _graphicIDs) {
        // IDs without a graphic are passed over. The first one found leads, because `bodyPosition`
        // reads that one alone.
        if (auto graphic = gameObject()->getGraphicByID<kiv::AnimationSetGraphic>(id))
            _graphics.push_back(std::move(graphic));
    }
}

Point PlayerGraphicBehavior::bodyPosition() const {
    // In the middle of a change of skin, the graphic held is one that shows nothing any more.
    if (_graphics.empty() || _graphics.front()->currentAnimationID().empty())
        return {};

    const kiv::AnimationSetGraphic& graphic = *_graphics.front();
    const auto track =
        std::ranges::find(_bodyPositions, graphic.currentAnimationID(), &HeadTrack::animationID);
    // Each animation that the first graphic shows needs a track, the fixed `jumping`, `running`
    // and `idle` included.
    if (track == _bodyPositions.end())
        throw Error("Animation not found: " + graphic.currentAnimationID());
    const auto frame = static_cast<std::size_t>(graphic.frameIndex());
    // Past the end of the track the last position holds: with 8 positions, frame 10 gives the one
    // at index 7.
    return frame < track->positions.size() ? track->positions[frame] : track->positions.back();
}

void PlayerGraphicBehavior::setAnimation(std::string animationID, bool loop, double rate) {
    // Shown at once rather than at the next update, and before the string is moved away below.
    setGraphicAnimation(animationID, loop, rate);
    _forcedAnimation = {std::move(animationID), loop, rate};
}

void PlayerGraphicBehavior::setGraphicAnimation(std::string_view animationID, bool loop, double rate) {
    for (const auto& graphic : _graphics) {
        graphic->setAnimation(animationID, loop, rate);
        graphic->setScaleX(_movement.lock()->lookDirectionX());
    }
}

void PlayerGraphicBehavior::update(double frameTime) {
    // Counts on under a forced animation and in the air, so neither prolongs the wait for dust.
    _timeSinceDustParticle += frameTime;
    if (_forcedAnimation) {
        setGraphicAnimation(_forcedAnimation->id, _forcedAnimation->loop, _forcedAnimation->rate);
        return;
    }

    const auto movement = _movement.lock();
    _runSpeed.update(*movement, frameTime);
    if (!movement->contactingGround()) {
        setGraphicAnimation("jumping", false);
        return;
    }

    if (_runSpeed.isRunning())
        setGraphicAnimation("running", true, _runSpeed.magnitude() / _normalSpeed);
    else
        setGraphicAnimation("idle", true);
    raiseDustWhenBraking(*movement);
}

void PlayerGraphicBehavior::raiseDustWhenBraking(const PlayerMovementBehavior& movement) {
    // Opposite signs make the product negative: -2 times 5 is braking, while a zero on either side
    // is not.
    const bool braking = movement.movementAccelerationX() * movement.velocityOverGroundX() < 0;
    if (!braking || _groundMaterial == MaterialType::Ice || _timeSinceDustParticle < _dustParticleDelay)
        return;

    const Point position = gameObject()->position() + _dustParticlePosition;
    sceneGraph()->createEffect(_dustParticleType, position.x, position.y,
                               ValueMap{{"rotation", randomFloat(0, 2 * PI)}});
    _timeSinceDustParticle = 0;
    drawDustParticleDelay();
}

void PlayerGraphicBehavior::drawDustParticleDelay() {
    _dustParticleDelay = randomFloat(_minDustParticleDelay, _maxDustParticleDelay);
}

void PlayerGraphicBehavior::onGroundContacted(const ContactEvent& event) {
    const kiv::Contact& contact = event.contact;
    // Set before the speed test, so that a soft landing also updates the material for the dust.
    _groundMaterial = MaterialBehavior::materialOf(contact.otherShape.gameObject());

    // The closing speed counts: falling at 12 onto something that sinks at 4 gives 8.
    const double speed = contact.shape.velocity.y - contact.otherShape.velocity.y;
    if (speed < _groundContactEffectMinSpeed)
        return;
    // With limits of 10 and 30, a speed of 20 gives 0.5. A speed above the maximum gives more than
    // 1.
    const double impact = (speed - _groundContactEffectMinSpeed) /
                          (_groundContactEffectMaxSpeed - _groundContactEffectMinSpeed);
    sceneGraph()->createEffect(_groundContactEffectType, contact.point.x, contact.point.y,
                               ValueMap{{"impact", impact}});
}

} // namespace tolva
