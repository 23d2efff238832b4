/*
 * Keeps one background track sounding and hands over to the next. setMusic moves the old track
 * into the fading slot and parks the new one in current; when the fade completes, that slot is
 * emptied and the parked track starts. Pausing, muting and fading all meet in playCurrentIfDue,
 * which starts current only when none of them stands in the way. The volume begins at 0, so
 * nothing is heard before applySettings has run.
 */
#include "kiv/media/MusicManager.h"

#include "kiv/Service.h"
#include "kiv/configuration/ConfigurationManager.h"
#include "kiv/events/ValueEvent.h"
#include "kiv/media/SoundPlayback.h"
#include "kiv/settings/MusicSettings.h"
#include "kiv/settings/SettingsManager.h"

namespace kiv {
namespace {

using Track = std::shared_ptr<SoundPlayback>;

struct Music final : Object {
    /// Sounding, paused, or waiting for the fading track to end.
    Track current;
    Track fading;
    /// 0 while the music is silenced.
    double volume = 0;
    double fadeOutTime = 0;
    bool paused = false;

    bool audible() const { return volume > 0; }
    bool canFade() const { return fadeOutTime > 0 && audible(); }

    // The slot is emptied before the track stops, and the local handle keeps the track alive until
    // both calls are done.
    void drop(Track& slot) {
        if (const Track track = std::exchange(slot, nullptr)) {
            track->removeEventListeners(this);
            track->stop();
        }
    }

    void endCurrent(bool fade) {
        // A track without a channel would never count its fade down, unless resuming gives it one.
        if (!fade || !current || !(paused || current->playing()))
            return drop(current);

        // The listener is swapped because the end of this track must now start the waiting one;
        // onTrackComplete would drop current, which by then is the new track.
        fading = std::exchange(current, nullptr);
        fading->removeEventListeners(this);
        fading->addEventListener(Event::COMPLETE, this, &Music::onFadeComplete);
        fading->fadeOut(fadeOutTime);
    }

    void playCurrentIfDue() {
        if (current && !fading && audible() && !paused)
            current->play();
    }

    void onFadeComplete() {
        drop(fading);
        playCurrentIfDue();
    }

    void onTrackComplete() { drop(current); }

    void onSettingsChanged(const ValueEvent& event) {
        if (MusicSettings::isAffectedBy(event.propertyName))
            MusicManager::applySettings();
    }
};

Service<Music> music;

bool holds(const Track& track, const std::shared_ptr<Sound>& sound) {
    return track && track->sound() == sound;
}

} // namespace

void MusicManager::initialize() {
    shutdown();
    music->fadeOutTime = ConfigurationManager::getValue({"music"}).get("fadeOutTime", 0.0);
    SettingsManager::events().addEventListener(ValueEvent::VALUE_CHANGED, music.get(),
                                               &Music::onSettingsChanged);
    applySettings();
}

void MusicManager::shutdown() {
    music.reset();
}

void MusicManager::setMusic(const std::shared_ptr<Sound>& sound, double volume, int loops) {
    if (holds(music->current, sound))
        return;

    // Decided before the fading slot is emptied, since a track found there forces a cut. With a
    // fade time of 2, replacing A by B lets A fade for 2 seconds while B waits; asking for C
    // within that time drops both and starts C at once.
    const bool fade = !music->fading && !music->paused && music->canFade();
    music->drop(music->fading);
    music->endCurrent(fade);
    if (!sound)
        return;

    music->current = std::make_shared<SoundPlayback>(sound, loops, volume);
    music->current->setGlobalVolume(music->volume);
    music->current->addEventListener(Event::COMPLETE, music.get(), &Music::onTrackComplete);
    music->playCurrentIfDue();
}

void MusicManager::stopMusic(bool fade) {
    fade = fade && music->canFade();
    // With no current track, a request to fade leaves a fade that is already running alone.
    if (fade && !music->current)
        return;
    music->drop(music->fading);
    music->endCurrent(fade);
}

void MusicManager::pauseMusic() {
    music->paused = true;
    if (music->current)
        music->current->pause();
    if (music->fading)
        music->fading->pause();
}

void MusicManager::resumeMusic() {
    if (!std::exchange(music->paused, false))
        return;
    // While the fading track holds its slot, playCurrentIfDue leaves the current one waiting.
    if (music->fading && music->audible())
        music->fading->play();
    music->playCurrentIfDue();
}

bool MusicManager::musicIsPlaying(const std::shared_ptr<Sound>& sound) {
    return holds(music->current, sound) || holds(music->fading, sound);
}

void MusicManager::applySettings() {
    const auto settings = SettingsManager::getSettings<MusicSettings>();
    if (!settings)
        throw Error("Music settings not found");

    music->volume = settings->effectiveVolume();
    if (!music->audible()) {
        // Muting cuts a fade short, so the waiting track can start as soon as the volume is back.
        music->drop(music->fading);
        if (music->current)
            music->current->pause();
    } else if (music->current) {
        music->current->setGlobalVolume(music->volume);
        music->playCurrentIfDue();
    }
}

} // namespace kiv
