#pragma once

#include "tolva/Prelude.h"

#include <random>

namespace platform {
class Sound;
}

namespace kiv {
class SoundPlayback;
}

namespace tolva {

/// The lapping of the flood: clips in random order with pauses between them, louder as she nears the water.
class WaterSounds final : public Object {
public:
    /// Keys: `sounds`, and the `min…` and `max…` of `SoundVolume`, `SoundVolumeDistance` and `SoundInterval`.
    explicit WaterSounds(const Value& configuration);

    /// Plays the first clip at once, as if from afar.
    void start();
    void stop();
    /// `distance` is her height above the water, when she is in the level.
    void update(double frameTime, std::optional<double> distance);

private:
    double volumeAt(std::optional<double> distance) const;
    double nextRandom();
    void playClip(double volume);
    void beginPause();
    void onClipComplete();

    std::vector<std::shared_ptr<Sound>> _sounds;
    double _minSoundVolume;
    double _maxSoundVolume;
    int _minSoundVolumeDistance;
    int _maxSoundVolumeDistance;
    double _minSoundInterval;
    double _maxSoundInterval;

    /// How often it is drawn from depends on the sound device, which the level's own chances must not.
    std::minstd_rand _random;
    std::shared_ptr<kiv::SoundPlayback> _currentSound;
    double _timeUntilSound = 0;
};

} // namespace tolva
