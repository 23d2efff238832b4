/*
 * Plays one clip at a time with a random pause after each. `start` seeds the generator and plays
 * the first clip, `update` adjusts the running clip or counts down the pause, and `onClipComplete`
 * begins the next pause. `_currentSound` tells the two phases apart: it is null during a pause.
 */
#include "tolva/game/levelBehaviors/WaterSounds.h"

#include "kiv/math/MathUtility.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"

#include <utility>

namespace tolva {

using kiv::MathUtility::lerp;

WaterSounds::WaterSounds(const Value& configuration)
    : _minSoundVolume(configuration.get<double>("minSoundVolume")),
      _maxSoundVolume(configuration.get<double>("maxSoundVolume")),
      _minSoundVolumeDistance(configuration.get<int>("minSoundVolumeDistance")),
      _maxSoundVolumeDistance(configuration.get<int>("maxSoundVolumeDistance")),
      _minSoundInterval(configuration.get<double>("minSoundInterval")),
      _maxSoundInterval(configuration.get<double>("maxSoundInterval")) {
    for (const std::string& id : configuration.get<std::vector<std::string>>("sounds"))
        _sounds.push_back(kiv::ResourceManager::getSound(id));
    // `playClip` picks from the list without checking, so an empty one is refused here.
    if (_sounds.empty())
        throw Error("The water needs a sound");
}

void WaterSounds::start() {
    _random.seed(toUint32(kiv::MathUtility::randomFloat(0, _random.max())));
    playClip(_minSoundVolume);
    // Sets the timer even while the clip plays, so that if none could be started, the next try
    // waits for a pause.
    beginPause();
}

void WaterSounds::stop() {
    if (const auto playback = std::exchange(_currentSound, nullptr)) {
        // Detached first, so that stopping cannot reach `onClipComplete` and begin a pause.
        playback->removeEventListeners(this);
        kiv::SoundManager::stopSoundEffect(playback);
    }
}

void WaterSounds::update(double frameTime, std::optional<double> distance) {
    // Muting ends a clip without a word, and the water must be heard again afterwards. A clip that
    // is only paused, because the window has lost the focus, is kept.
    if (_currentSound && !kiv::SoundManager::soundIsPlaying(_currentSound->sound()))
        stop();

    if (_currentSound) {
        _currentSound->setVolume(volumeAt(distance));
        return;
    }
    // After a clip started from here, the timer is still at or below 0. A clip that was cut off is
    // thus replaced at once, and tried again each update until one plays.
    _timeUntilSound -= frameTime;
    if (_timeUntilSound <= 0)
        playClip(volumeAt(distance));
}

double WaterSounds::volumeAt(std::optional<double> distance) const {
    if (!distance)
        return _minSoundVolume;
    const double nearness =
        (*distance - _maxSoundVolumeDistance) / (_minSoundVolumeDistance - _maxSoundVolumeDistance);
    return lerp(_minSoundVolume, _maxSoundVolume, kiv::MathUtility::clamp(nearness, 0, 1));
}

double WaterSounds::nextRandom() {
    // The added 1 keeps the result below 1, so `playClip` gets an index within the list.
    return _random() / (_random.max() + 1.0);
}

void WaterSounds::playClip(double volume) {
    _currentSound =
        kiv::SoundManager::playSoundEffect(_sounds[toUint32(nextRandom() * _sounds.size())], volume);
    if (_currentSound)
        _currentSound->addEventListener(Event::COMPLETE, this, &WaterSounds::onClipComplete);
}

void WaterSounds::beginPause() {
    _timeUntilSound = lerp(_minSoundInterval, _maxSoundInterval, nextRandom());
}

void WaterSounds::onClipComplete() {
    if (const auto playback = std::exchange(_currentSound, nullptr))
        playback->removeEventListeners(this);
    beginPause();
}

} // namespace tolva
