#pragma once

#include "kiv/media/SoundPlayback.h"

namespace kiv {

/// Plays the sound effects under the user's `SoundSettings`. Muting stops every effect for good, and
/// without `Event::COMPLETE`.
class SoundManager {
public:
    SoundManager() = delete;

    /// The settings manager must be running, with a `SoundSettings` record.
    static void initialize();
    static void shutdown();

    /// Null when nothing plays: effects are silenced, `volume` is 0 or less, or no channel is free.
    /// `loops` 0 plays endlessly.
    ///
    /// Playbacks are pooled. Once one has completed or was given to `stopSoundEffect` it will serve other
    /// sounds, so its holder drops it and removes its own listeners at that moment.
    static std::shared_ptr<SoundPlayback> playSoundEffect(const std::shared_ptr<Sound>& sound,
                                                          double volume = 1, int loops = 1);
    /// Stops it at once or after a fade. Does nothing for null or for a playback that is in the pool.
    static void stopSoundEffect(std::shared_ptr<SoundPlayback> playback, double fadeTime = 0);
    static void stopSoundEffects();

    /// An effect that is started during the pause plays at once.
    static void pauseSoundEffects();
    /// Drops the effects that get no channel back.
    static void resumeSoundEffects();

    /// Paused and fading effects count.
    static bool soundIsPlaying(const std::shared_ptr<Sound>& sound);

    static void applySettings();
};

} // namespace kiv
