#pragma once

#include "kiv/Prelude.h"

namespace platform {
class Sound;
}

namespace kiv {

/// Plays the background music under the user's `MusicSettings`. A new track waits until the old one has
/// faded out, so two never sound together. Muting pauses the music.
class MusicManager {
public:
    MusicManager() = delete;

    /// Reads `music`, `fadeOutTime`. The settings manager must be running, with a `MusicSettings` record.
    static void initialize();
    static void shutdown();

    /// Asking for the current track changes nothing, null ends the music, and a change during a fade cuts
    /// straight to the new track. `loops` 0 plays endlessly.
    static void setMusic(const std::shared_ptr<Sound>& sound, double volume = 1, int loops = 0);
    static void stopMusic(bool fade = false);
    static void pauseMusic();
    static void resumeMusic();

    /// Whether it is the current or the fading track, be that sounding, paused or waiting.
    static bool musicIsPlaying(const std::shared_ptr<Sound>& sound);

    static void applySettings();
};

} // namespace kiv
