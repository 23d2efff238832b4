/*
 * Plays a sound through one channel per stretch: play opens a channel at the resume position, and
 * pause, stop or the end of a pass gives it up. The end of a pass leads to the next pass or to
 * finish. The fade timer leads to finish as well, and only finish sends the completion event.
 */
#include "kiv/media/SoundPlayback.h"

#include "platform/audio/Sound.h"
#include "platform/system/Timer.h"

#include <algorithm>
#include <utility>

namespace kiv {
namespace {

// A double, so that dividing the integer interval of 100 by it gives 0.1 and not 0.
constexpr double MILLISECONDS_PER_SECOND = 1000;

} // namespace

SoundPlayback::SoundPlayback(std::shared_ptr<Sound> sound, int loops, double volume)
    : _sound(std::move(sound)), _loops(loops), _volume(volume) {}

SoundPlayback::~SoundPlayback() {
    stop();
}

void SoundPlayback::setSound(std::shared_ptr<Sound> sound) {
    stop();
    _sound = std::move(sound);
}

void SoundPlayback::setVolume(double volume) {
    _volume = volume;
    setChannelVolume(getConcatenatedVolume());
}

void SoundPlayback::setGlobalVolume(double volume) {
    _globalVolume = volume;
    setChannelVolume(getConcatenatedVolume());
}

double SoundPlayback::currentPosition() const {
    return (_channel ? _channel->position() : _resumePosition) / MILLISECONDS_PER_SECOND;
}

void SoundPlayback::setCurrentPosition(double seconds) {
    const bool wasPlaying = playing();
    // Pausing records the old position, so the new one is written after it; playing again opens a
    // channel there.
    if (wasPlaying)
        pause();
    _resumePosition = seconds * MILLISECONDS_PER_SECOND;
    if (wasPlaying)
        play();
}

bool SoundPlayback::play() {
    if (_channel || !_sound)
        return playing();

    // The resume position is used up here, so the next pass starts at the beginning.
    _channel = _sound->play(std::exchange(_resumePosition, 0), getConcatenatedVolume());
    if (_channel)
        _channel->addEventListener(SoundChannel::SOUND_COMPLETE, this, &SoundPlayback::onPassComplete);
    Timer& timer = fadeOutTimer();
    if (_fadingOut)
        timer.start();
    return playing();
}

void SoundPlayback::pause() {
    if (_channel)
        _resumePosition = _channel->position();
    stopChannel();
    if (_fadeOutTimer)
        _fadeOutTimer->stop();
}

void SoundPlayback::stop() {
    stopChannel();
    _currentLoop = 0;
    _resumePosition = 0;
    _fadingOut = false;
    if (_fadeOutTimer)
        _fadeOutTimer->stop();
}

void SoundPlayback::fadeOut(double seconds) {
    _fadeOutTime = seconds;
    _fadeOutTimeElapsed = 0;
    _fadingOut = true;

    Timer& timer = fadeOutTimer();
    // 2 seconds make 20 ticks, 0.25 seconds round up to 3, and 0.04 seconds round to 0, which the
    // lower bound turns into a single step.
    const int ticks = toInt32(roundHalfUp(seconds * MILLISECONDS_PER_SECOND / FADE_OUT_INTERVAL));
    timer.reset();
    timer.setRepeatCount(std::max(ticks, 1));
    if (_channel)
        timer.start();
}

Timer& SoundPlayback::fadeOutTimer() {
    if (!_fadeOutTimer) {
        _fadeOutTimer = std::make_shared<Timer>(FADE_OUT_INTERVAL);
        _fadeOutTimer->addEventListener(Timer::TIMER, this, &SoundPlayback::onFadeOutTick);
        _fadeOutTimer->addEventListener(Timer::TIMER_COMPLETE, this, &SoundPlayback::finish);
    }
    return *_fadeOutTimer;
}

void SoundPlayback::setChannelVolume(double volume) {
    if (_channel)
        _channel->setVolume(volume);
}

void SoundPlayback::stopChannel() {
    if (const auto channel = std::exchange(_channel, nullptr)) {
        channel->removeEventListeners(this);
        channel->stop();
    }
}

void SoundPlayback::onPassComplete() {
    // The channel is left to run out by itself: its last samples may still be on their way. It completes only
    // once, so nothing is taken off its list, which a change would copy in the middle of this delivery.
    _channel = nullptr;

    // With 3 loops the passes are 0, 1 and 2, and the test first holds at the end of pass 2.
    if (_fadingOut || (_loops > 0 && _currentLoop >= _loops - 1))
        return finish();
    ++_currentLoop;
    play();
}

void SoundPlayback::onFadeOutTick() {
    if (!_channel)
        return;
    _fadeOutTimeElapsed += FADE_OUT_INTERVAL / MILLISECONDS_PER_SECOND;
    // Taken from the full volume and not from the channel's present one, so the fade is linear:
    // after 0.5 of 2 seconds the factor is 0.75.
    const double remaining = _fadeOutTimeElapsed < _fadeOutTime ? 1 - _fadeOutTimeElapsed / _fadeOutTime : 0;
    setChannelVolume(getConcatenatedVolume() * remaining);
}

void SoundPlayback::finish() {
    // Reset first, so a listener may start the playback again without having its new state wiped.
    stop();
    dispatchEvent(Event(Event::COMPLETE));
}

} // namespace kiv
