/*
 * Runs the ending as a state machine that starts when the level status turns to won. On each
 * update the current status checks its own condition, and the begin or end method it calls does
 * the work and enters the next status. Playing is the exception: a physics contact starts it, not
 * update. The player's body, movement and graphic are fetched once at the win and shared by all
 * later steps. The level's camera is set aside for the same stretch and put back when she is
 * upright again, or on deactivation if that comes first.
 */
#include "tolva/game/levelBehaviors/EndingBehavior.h"

#include "kiv/configuration/ConfigureIfGiven.h"
#include "kiv/game/cameras/CameraSetup.h"
#include "kiv/game/cameras/ICamera.h"
#include "kiv/game/cameras/TrackingCamera.h"
#include "kiv/game/events/PositionEvent.h"
#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/game/physics/IPhysicsLevelBehavior.h"
#include "kiv/math/Geometry.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "tolva/game/events/LevelEndEvent.h"
#include "tolva/game/levelBehaviors/ILevelStatusBehavior.h"
#include "tolva/game/objectBehaviors/level/EndingAnimationBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerGraphicBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerParachuteBehavior.h"

#include <limits>
#include <utility>

namespace tolva {
namespace {

using kiv::Geometry::theta;

// A camera need not implement IInitializable; one that does not is left as it is.
void deinitializeCamera(const std::shared_ptr<kiv::ICamera>& camera) {
    if (const auto initializable = as<kiv::IInitializable>(camera))
        initializable->deinitialize();
}

} // namespace

void EndingBehavior::configure(const Value& configuration) {
    _playerObjectID = configuration.get<std::string>("playerObjectID");
    _playerSpinDelay = configuration.get<double>("playerSpinDelay");
    _playerAngularVelocity = configuration.get<double>("playerAngularVelocity");
    _playerFallEndX = configuration.get<double>("playerFallEndX");
    _playerParachuteBehaviorID = configuration.get<std::string>("playerParachuteBehaviorID");
    _endingAnimationID = configuration.get<std::string>("endingAnimationID");
    _cameraSetup = configuration.get<std::shared_ptr<kiv::CameraSetup>>("camera");
    if (!_cameraSetup)
        throw Error("The ending has no camera");
    // Made with the level, since making it at the win would allocate in that frame. Configured now so that
    // it knows whom it will track, and again once the scene graph has handed it the view, so that what it
    // is told wins over what the level's camera showed.
    _endingCamera = _cameraSetup->type->create<kiv::ICamera>();
    kiv::configureIfGiven(*_endingCamera, _cameraSetup->configuration);

    // Animations and sounds are merged by frame number, so an animation and a sound both given for
    // frame 40 end up in one cue. A second animation for the same frame replaces the first, and
    // likewise for sounds. Clearing first keeps cues of an earlier configuration from surviving.
    _cues.clear();
    for (const Value& entry : configuration.get<ValueArray>("playerFrameAnimations"))
        _cues[entry.get<int>("frame")].animation = {entry.find<std::string>("animationID"),
                                                    entry.get("frameRate", 1.0)};
    for (const Value& entry : configuration.get<ValueArray>("playerFrameSounds"))
        _cues[entry.get<int>("frame")].sound =
            kiv::ResourceManager::getSound(entry.get<std::string>("soundID"));
}

void EndingBehavior::activate(const Value& state) {
    LevelBehaviorBase::activate(state);
    _levelStatus = level()->getBehaviorByType<ILevelStatusBehavior>();
    _physics = level()->getBehaviorByType<kiv::IPhysicsLevelBehavior>();
    enter(EndingStatus::NotStarted);
    // The ending's camera tracks her from the win on: the room that takes among her listeners is made as she
    // comes, in a frame that makes her, and after the level's camera has taken its own.
    sceneGraph()->addEventListener(kiv::SceneGraphObjectEvent::OBJECT_ADDED, this,
                                   &EndingBehavior::onObjectAdded,
                                   {.priority = std::numeric_limits<int>::min()});
    // She may already be in the scene, in which case the listener above would not hear of her
    // being added.
    if (const auto camera = as<kiv::TrackingCamera>(_endingCamera)) {
        if (const auto player = sceneGraph()->getObject(_playerObjectID))
            camera->prepareFor(*player);
    }
}

void EndingBehavior::deactivate() {
    if (const auto scene = sceneGraph())
        scene->removeEventListener(kiv::SceneGraphObjectEvent::OBJECT_ADDED, this,
                                   &EndingBehavior::onObjectAdded);
    restoreLevelCamera();
    // Needs both the body and the physics reference, so it has to run before they are dropped
    // below.
    stopListeningForContact();
    _animation.reset();
    _player.reset();
    _parts = {};
    _levelStatus.reset();
    _physics.reset();
    LevelBehaviorBase::deactivate();
}

void EndingBehavior::update(double frameTime) {
    // The parts are good only while she exists. If she goes away during the ending, the state
    // machine stands still in its current status.
    if (_status != EndingStatus::NotStarted && !_player)
        return;

    switch (_status) {
    case EndingStatus::NotStarted:
        if (const auto levelStatus = _levelStatus.lock();
            levelStatus && levelStatus->status() == LevelStatus::Won)
            beginApproach();
        break;
    case EndingStatus::ApproachStart:
        if (spinDelayHasPassed())
            beginApproachSpin();
        break;
    case EndingStatus::ApproachSpin:
        // The rotation advances in steps and would hardly ever equal PI exactly, so the sign of
        // the angle is tested instead. The small overshoot is removed when endApproachSpin sets
        // the rotation to PI.
        if (theta(PI, _parts.body->rotation()) >= 0)
            endApproachSpin();
        break;
    case EndingStatus::Playing:
        followAnimation(frameTime);
        break;
    case EndingStatus::ReturnStart:
        if (spinDelayHasPassed())
            beginReturnSpin();
        break;
    case EndingStatus::ReturnSpin:
        if (theta(0, _parts.body->rotation()) <= 0)
            endReturnSpin();
        break;
    // Nothing to poll here: ApproachEnd is left through onApproachContact, and ReturnEnd is final
    // until the next activation.
    case EndingStatus::ApproachEnd:
    case EndingStatus::ReturnEnd:
        break;
    }
}

void EndingBehavior::enter(EndingStatus status) {
    _status = status;
    _startTime = level()->elapsedTime().totalSeconds;
}

// Serves both waits, before the approach spin and before the return spin, since enter restarts the
// clock at each change of status. With a start at 12 and a delay of 1.5, it holds from 13.5 on.
bool EndingBehavior::spinDelayHasPassed() const {
    return level()->elapsedTime().totalSeconds - _startTime >= _playerSpinDelay;
}

void EndingBehavior::beginApproach() {
    const auto player = sceneGraph()->getObject(_playerObjectID);
    // The status is still NotStarted at this point, so the next update tries again.
    if (!player)
        return;
    _player = player;
    _parts = {player->getBehaviorByType<kiv::IPhysicsBehavior>()->body(),
              player->getBehaviorByType<PlayerMovementBehavior>(),
              player->getBehaviorByType<PlayerGraphicBehavior>()};

    _physics.lock()->addContactListener(*_parts.body, {this, &EndingBehavior::onApproachContact});
    _parts.movement->setInputEnabled(false);
    installEndingCamera();
    enter(EndingStatus::ApproachStart);
}

// The forced look direction lasts beyond this spin; endReturnSpin clears it when she gets her
// controls back.
void EndingBehavior::beginApproachSpin() {
    enter(EndingStatus::ApproachSpin);
    _parts.body->setAngularVelocity(_playerAngularVelocity);
    _parts.movement->forceLookDirection(-1);
}

void EndingBehavior::endApproachSpin() {
    // With nothing but far stars around her, no one sees her being moved under the scene.
    const Point position{_playerFallEndX, _parts.body->position().y};
    _parts.movement->setVelocityX(0);
    _parts.body->setPosition(position);
    _parts.body->setAngularVelocity(0);
    _parts.body->setRotation(PI);
    // Tells listeners that she has jumped to a new place and has not travelled there.
    _player.lock()->dispatchEvent(kiv::PositionEvent(kiv::PositionEvent::REPOSITIONED, position));
    enter(EndingStatus::ApproachEnd);
}

// The listener is in place from the win on, so a contact can start the scene from any of the
// approach statuses, as long as the animation's object exists by then. Until it does, contacts are
// ignored and the listener stays.
void EndingBehavior::onApproachContact() {
    // She may brush the last ledge on her way up, long before the scene has been streamed in.
    const auto scene = sceneGraph()->getObject(_endingAnimationID);
    const auto animation = scene ? scene->getBehaviorByType<EndingAnimationBehavior>() : nullptr;
    if (!animation)
        return;

    // Removed only now that the scene really starts, so that further contacts cannot start it
    // again.
    stopListeningForContact();
    _parts.movement->setVelocityX(0);
    _parts.body->setAngularVelocity(0);
    _animation = {scene, animation};
    animation->play();
    enter(EndingStatus::Playing);
}

void EndingBehavior::followAnimation(double frameTime) {
    const auto animation = _animation.lock();
    // A scene object that has disappeared counts as a finished animation, so she is sent home in
    // either case.
    if (!animation || animation->completed())
        return beginReturn();

    const int frame = animation->currentFrame();
    const auto& figure = animation->playerPositions();
    // She is led by velocity, not by being placed: the speed is what covers the figure's step
    // within this frame. For a figure that goes from x 100 to 103 with a frame time of 0.05, that
    // is 60.
    _parts.movement->setVelocityX((figure[frame + 1].position.x - figure[frame].position.x) / frameTime);
    _parts.movement->setLookDirectionX(figure[frame].lookDirectionX);
    if (const auto cue = _cues.find(frame); cue != _cues.end())
        playCue(cue->second);
}

// A cue that has only a sound leaves her graphic alone. An animation entry without an ID clears
// the animation set earlier, and one with an ID starts it at the given frame rate.
void EndingBehavior::playCue(const Cue& cue) const {
    if (cue.animation && cue.animation->animationID)
        _parts.graphic->setAnimation(*cue.animation->animationID, false, cue.animation->frameRate);
    else if (cue.animation)
        _parts.graphic->clearAnimation();
    if (cue.sound)
        kiv::SoundManager::playSoundEffect(cue.sound);
}

void EndingBehavior::beginReturn() {
    enter(EndingStatus::ReturnStart);
    _parts.movement->jump();
    _parts.movement->setVelocityX(0);
    _parts.graphic->setAnimation("falling");
    if (const auto animation = _animation.lock())
        animation->gameObject()->setVisible(false);
    // Prepared here, ahead of its activation at the end of the return spin, and at the scale that
    // the draw context has now.
    if (const auto parachute =
            as<PlayerParachuteBehavior>(_player.lock()->getBehavior(_playerParachuteBehaviorID)))
        parachute->prepare(sceneGraph()->drawContext()->scale());
}

void EndingBehavior::beginReturnSpin() {
    enter(EndingStatus::ReturnSpin);
    // The opposite of the approach: a configured velocity of 2 turned her at 2 on the way up and
    // turns her at -2 now.
    _parts.body->setAngularVelocity(-_playerAngularVelocity);
    for (const auto& shape : _parts.body->shapes())
        shape->setContactGroupMask(0);
}

void EndingBehavior::endReturnSpin() {
    _parts.body->setAngularVelocity(0);
    _parts.body->setRotation(0);
    restoreLevelCamera();
    _parts.movement->clearLookDirection();
    _parts.movement->setInputEnabled(true);
    // The status changes and the parachute is activated before the event goes out, so its
    // listeners find the ending already complete.
    enter(EndingStatus::ReturnEnd);
    _player.lock()->activateBehavior(_playerParachuteBehaviorID);
    level()->dispatchEvent(LevelEndEvent(LevelEndEvent::LEVEL_ENDING_COMPLETE));
}

// Runs for each object that is added, not just for her; telling them apart is left to the camera.
void EndingBehavior::onObjectAdded(kiv::SceneGraphObjectEvent& event) {
    if (const auto camera = as<kiv::TrackingCamera>(_endingCamera); camera && event.gameObject())
        camera->prepareFor(*event.gameObject());
}

void EndingBehavior::installEndingCamera() {
    // A level camera held here also marks that the swap has taken place, which is what
    // restoreLevelCamera goes by.
    _levelCamera = sceneGraph()->camera();
    sceneGraph()->setCamera(_endingCamera);
    kiv::configureIfGiven(*_endingCamera, _cameraSetup->configuration);
    if (const auto initializable = as<kiv::IInitializable>(_endingCamera))
        initializable->initialize();
}

void EndingBehavior::restoreLevelCamera() {
    // Emptying the member first makes a second call do nothing. That happens when the ending has
    // run to its end and the level is deactivated later, and also when there was no win at all.
    const auto levelCamera = std::exchange(_levelCamera, nullptr);
    if (!levelCamera)
        return;
    // A level that is being unloaded has no camera any more, and wants none back.
    if (!sceneGraph()->camera())
        return deinitializeCamera(levelCamera);

    // The ending's camera is shut down while the scene still holds it. The level's camera was
    // never shut down at the swap, so it goes back without being initialized again.
    deinitializeCamera(sceneGraph()->camera());
    sceneGraph()->setCamera(levelCamera);
}

void EndingBehavior::stopListeningForContact() {
    // Without a win there is no body and so no listener to remove.
    if (const auto physics = _physics.lock(); physics && _parts.body)
        physics->removeContactListener(*_parts.body, {this, &EndingBehavior::onApproachContact});
}

} // namespace tolva
