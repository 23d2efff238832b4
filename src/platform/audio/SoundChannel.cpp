/*
 * Passes position and volume through to the voice, under the mixer's lock, while `_mixer` is set,
 * and falls back on the stored values afterwards.
 */
#include "platform/audio/SoundChannel.h"

#include "platform/audio/Mixer.h"

#include <algorithm>

namespace platform {

std::string_view SoundChannel::soundName() const {
    return _voice ? _voice->recording().name : std::string_view();
}

double SoundChannel::position() const {
    if (!_mixer)
        return _finalPosition;
    const std::scoped_lock lock(_mixer->_mutex);
    return _voice->position();
}

void SoundChannel::setVolume(double volume) {
    _volume = volume > 0 ? std::min(volume, 1.0) : 0;
    if (!_mixer)
        return;
    const std::scoped_lock lock(_mixer->_mutex);
    _voice->setVolume(_volume);
}

void SoundChannel::stop() {
    if (!_mixer)
        return;
    Mixer& mixer = *_mixer;
    // `release` clears `_voice` and may drop the channel's last owner, so only locals are used
    // after it. It also takes the mutex itself, so the lock has to come later.
    const auto voice = _voice;
    mixer.release(*this);
    const std::scoped_lock lock(mixer._mutex);
    voice->stop();
}

} // namespace platform
