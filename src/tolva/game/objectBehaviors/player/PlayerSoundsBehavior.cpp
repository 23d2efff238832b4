/*
 * Chooses a collection of sounds by the material of the ground at each landing, and plays steps,
 * skids and jumps from it until the next. Steps are paced by `_runSpeed`, while skids compare her
 * input with her real speed over the ground. `configure` must come first, since `activate` already
 * needs the collection for `MaterialType::Other`.
 */
#include "tolva/game/objectBehaviors/player/PlayerSoundsBehavior.h"

#include "kiv/game/objects/GameObject.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "tolva/game/events/ContactEvent.h"
#include "tolva/game/events/JumpEvent.h"
#include "tolva/game/objectBehaviors/MaterialBehavior.h"
#include "tolva/game/objectBehaviors/player/PlayerMovementBehavior.h"

namespace tolva {
namespace {

// Lets a sound that was left out pass as silence, so callers need not check.
void play(const std::shared_ptr<Sound>& sound) {
    if (sound)
        kiv::SoundManager::playSoundEffect(sound);
}

} // namespace

MaterialSoundCollection PlayerSoundsBehavior::deserializeMaterialSounds(const Value& entry) {
    const auto sound = [&](std::string_view key) {
        const auto id = entry.find<std::string>(key);
        return id ? kiv::ResourceManager::getSound(*id) : nullptr;
    };
    MaterialSoundCollection sounds{.skidSound = sound("skidSound"),
                                   .lightLandingSound = sound("lightLandingSound"),
                                   .mediumLandingSound = sound("mediumLandingSound"),
                                   .heavyLandingSound = sound("heavyLandingSound"),
                                   .jumpSound = sound("jumpSound")};
    for (const std::string& id : entry.get("stepSounds", std::vector<std::string>()))
        sounds.stepSounds.push_back(kiv::ResourceManager::getSound(id));
    return sounds;
}

void PlayerSoundsBehavior::configure(const Value& configuration) {
    // A later entry for the same material replaces the earlier one.
    for (const Value& entry : configuration.get<ValueArray>("sounds"))
        _sounds[entry.get<MaterialType>("material")] = deserializeMaterialSounds(entry);
    // Guarantees that the lookup in `soundsOf` finds something for whatever material she meets.
    if (!_sounds.contains(MaterialType::Other))
        throw Error("The player has no sounds for the material " + tagOf(MaterialType::Other));

    _normalSpeed = configuration.get("normalSpeed", 0);
    _normalStepSoundInterval = configuration.get<double>("normalStepSoundInterval");
    _minSkidSpeed = configuration.get("minSkidSpeed", 0);
    _mediumLandingSpeed = configuration.get("mediumLandingSpeed", 0);
    _heavyLandingSpeed = configuration.get("heavyLandingSpeed", 0);
}

void PlayerSoundsBehavior::activate(const Value& state) {
    GameObjectBehaviorBase::activate(state);
    _movement = gameObject()->getBehaviorByType<PlayerMovementBehavior>();
    // Gives her sounds before her first landing. The pointer stays good because a `std::map` does
    // not move its elements.
    _currentSounds = &soundsOf(MaterialType::Other);
    _runSpeed = {};
    _timeSinceStepSound = 0;

    gameObject()->addEventListener(ContactEvent::GROUND_CONTACTED, this,
                                   &PlayerSoundsBehavior::onGroundContacted);
    gameObject()->addEventListener(JumpEvent::JUMP, this, &PlayerSoundsBehavior::onJump);
}

void PlayerSoundsBehavior::deactivate() {
    gameObject()->removeEventListeners(this);
    _currentSounds = nullptr;
    _movement.reset();
    GameObjectBehaviorBase::deactivate();
}

const MaterialSoundCollection& PlayerSoundsBehavior::soundsOf(MaterialType material) const {
    return _sounds.at(_sounds.contains(material) ? material : MaterialType::Other);
}

void PlayerSoundsBehavior::update(double frameTime) {
    const auto movement = _movement.lock();
    // Also runs in the air, so that the steps after a landing start at the pace she brought along.
    _runSpeed.update(*movement, frameTime);
    if (!movement->contactingGround()) {
        _skidding = false;
    } else if (_runSpeed.isRunning()) {
        updateSteps(frameTime);
        updateSkid(*movement);
    }
}

void PlayerSoundsBehavior::updateSteps(double frameTime) {
    _timeSinceStepSound += frameTime;
    const auto& steps = _currentSounds->stepSounds;
    // The interval shrinks as she speeds up: with 0.3 at a normal speed of 200, it is 0.6 at 100
    // and 0.15 at 400. The check for an empty list also keeps the modulo below from dividing by
    // zero.
    if (steps.empty() ||
        _timeSinceStepSound < _normalStepSoundInterval * _normalSpeed / _runSpeed.magnitude())
        return;

    // The index may come from a longer list on other ground: 3 in a list of two plays sound 1, and
    // 0 comes next.
    play(steps[_stepSoundIndex % steps.size()]);
    _stepSoundIndex = (_stepSoundIndex + 1) % steps.size();
    _timeSinceStepSound = 0;
}

void PlayerSoundsBehavior::updateSkid(const PlayerMovementBehavior& movement) {
    const double input = movement.movementAccelerationX();
    const double speed = movement.velocityOverGroundX();
    // A skid is input against her motion. At a minimum of 100, input -1 at speed 150 plays the
    // sound once; the flag then holds while she slows, until she moves with her input, lets go or
    // leaves the ground.
    if (input == 0 || input * speed > 0) {
        _skidding = false;
    } else if (!_skidding && std::abs(speed) >= _minSkidSpeed) {
        play(_currentSounds->skidSound);
        _skidding = true;
    }
}

void PlayerSoundsBehavior::onJump() {
    play(_currentSounds->jumpSound);
}

void PlayerSoundsBehavior::onGroundContacted(const ContactEvent& event) {
    const kiv::Contact& contact = event.contact;
    _currentSounds = &soundsOf(MaterialBehavior::materialOf(contact.otherShape.gameObject()));

    // Only the speed between the two counts: falling at 310 onto a platform that sinks at 20 gives
    // 290. Rounding lets 399.6 reach a threshold of 400.
    const double speed = roundHalfUp(contact.shape.velocity.y - contact.otherShape.velocity.y);
    // A missing heavy sound falls back to the medium one, and that to the light one, which may
    // itself be silent.
    if (speed >= _heavyLandingSpeed && _currentSounds->heavyLandingSound)
        play(_currentSounds->heavyLandingSound);
    else if (speed >= _mediumLandingSpeed && _currentSounds->mediumLandingSound)
        play(_currentSounds->mediumLandingSound);
    else
        play(_currentSounds->lightLandingSound);
}

} // namespace tolva
