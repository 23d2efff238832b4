#include "tolva/game/objectBehaviors/player/PlayerParachuteBehavior.h"

#include "kiv/game/graphics/AnimationGraphic.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/ParallelDrawing.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/math/Geometry.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "tolva/game/objectBehaviors/player/Outfit.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"

#include <iterator>
#include <utility>

namespace tolva {

void PlayerParachuteBehavior::configure(const Value& configuration) {
    _maxVelocityY = configuration.get<double>("maxVelocityY");
    _velocityDampingX = configuration.get<double>("velocityDampingX");
    _freeSwingSpeed = configuration.get<double>("parachuteFreeSwingSpeed");
    _movementSwingSpeed = configuration.get<double>("parachuteMovementSwingSpeed");
    _maxAngle = configuration.get<double>("parachuteMaxAngle");
    _parachuteGraphic = configuration["parachuteGraphic"];
    _openSound = kiv::ResourceManager::getSound(configuration.get<std::string>("openSound"));
}

void PlayerParachuteBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    _movement = gameObject()->getBehaviorByType<PlayerMovementBehavior>();
    // The frames drawn ahead are only uploaded, if they are done; the rasters are held meanwhile, in case the
    // scale has changed since. Otherwise the sheet draws the parts itself, and the thread ends by itself
    // while the frames go on. A drawing that failed left its frames incomplete: drawing the parts again
    // below, on this thread, fails the same way and tells it.
    std::shared_ptr<Prepared> prepared;
    if (_drawing.isDone() && _prepared->complete) {
        prepared = std::exchange(_prepared, nullptr);
        _drawing = {};
        gameObject()->sceneGraph()->drawContext()->offerDrawnFrames(
            _parachuteGraphic.get<std::string>("resourceID"), std::move(prepared->frames));
    }
    _graphic = Outfit::create<kiv::AnimationGraphic>(_parachuteGraphic);
    Outfit::putOn(*gameObject(), _graphic, 0);
    kiv::SoundManager::playSoundEffect(_openSound);
}

void PlayerParachuteBehavior::prepare(double scale) {
    const auto clip = kiv::TextureUtility::requireClip(_parachuteGraphic.get<std::string>("resourceID"));
    // Only the main thread may lay out text.
    if (_drawing.valid() || kiv::showsText(*clip))
        return;
    _prepared = std::make_shared<Prepared>();
    _drawing = kiv::DrawingAhead([clip, scale, prepared = _prepared](const std::atomic<bool>& stopped) {
        for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
            if (stopped)
                return;
            clip->gotoAndStop(frame);
            std::ranges::move(BitmapData::prepareDraw(*clip, Matrix().scale(scale, scale)),
                              std::back_inserter(prepared->rasters));
        }
        prepared->frames = kiv::TextureUtility::drawFrames(*clip, scale, &stopped);
        prepared->complete = !stopped;
        // What the drawing freed stays in this thread's arena until the end credits give it back: trimmed
        // here, every arena's lock would be held in turn while the frames go on allocating.
    });
}

void PlayerParachuteBehavior::deactivate() {
    // Not waited for: it stops before its next frame.
    _drawing = {};
    _prepared = nullptr;
    if (const auto graphic = std::exchange(_graphic, nullptr))
        Outfit::takeOff(*gameObject(), *graphic);
    _movement.reset();
    BodyBehaviorBase::deactivate();
}

void PlayerParachuteBehavior::update(double) {
    brake();
    swing();
    // Drawn too late for the sheet: dropped once done, since what it holds is of no more use.
    if (_drawing.isDone()) {
        _drawing = {};
        _prepared = nullptr;
    }
}

void PlayerParachuteBehavior::brake() {
    const Point velocity = body()->velocity();
    body()->setVelocity({velocity.x - std::clamp(velocity.x, -_velocityDampingX, _velocityDampingX),
                         std::min(velocity.y, _maxVelocityY)});
}

void PlayerParachuteBehavior::swing() {
    const double angle = kiv::Geometry::theta(0, body()->rotation());
    // The body rounds its angle, and without the margin would stay at the limit for good.
    if (std::abs(angle) > _maxAngle + kiv::Geometry::EPSILON) {
        body()->setAngularVelocity(0);
        body()->setRotation(std::copysign(_maxAngle, angle));
        return;
    }
    const double push = _movement.lock()->movementAccelerationX() * _movementSwingSpeed;
    body()->setAngularVelocity(body()->angularVelocity() - angle * _freeSwingSpeed + push);
}

} // namespace tolva
