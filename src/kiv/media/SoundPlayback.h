#pragma once

#include "kiv/Prelude.h"

namespace platform {
class Sound;
class SoundChannel;
class Timer;
} // namespace platform

namespace kiv {

/// Plays one sound a number of times or endlessly. It sends `Event::COMPLETE` after the last pass and at
/// the end of a fade-out, but not when it is stopped.
class SoundPlayback final : public EventDispatcher {
public:
    /// Milliseconds between the steps of a fade-out.
    static constexpr int FADE_OUT_INTERVAL = 100;

    /// `loops` is the number of passes; 0 or less plays endlessly.
    explicit SoundPlayback(std::shared_ptr<Sound> sound = nullptr, int loops = 1, double volume = 1);
    SoundPlayback(const SoundPlayback&) = delete;
    ~SoundPlayback() override;

    const std::shared_ptr<Sound>& sound() const { return _sound; }
    /// Stops the playback first.
    void setSound(std::shared_ptr<Sound> sound);
    int loops() const { return _loops; }
    void setLoops(int loops) { _loops = loops; }
    /// The pass now playing, counted from 0.
    int currentLoop() const { return _currentLoop; }

    double volume() const { return _volume; }
    void setVolume(double volume);
    /// A second factor, which belongs to the manager that plays the sound.
    double globalVolume() const { return _globalVolume; }
    void setGlobalVolume(double volume);
    double getConcatenatedVolume() const { return _volume * _globalVolume; }

    /// Seconds into the sound.
    double currentPosition() const;
    void setCurrentPosition(double seconds);

    /// Null unless the playback is sounding.
    const std::shared_ptr<SoundChannel>& channel() const { return _channel; }
    bool playing() const { return _channel != nullptr; }
    bool fadingOut() const { return _fadingOut; }

    /// Starts or continues, unless already sounding. False when no channel is free.
    bool play();
    /// Keeps the position, and suspends a fade.
    void pause();
    /// Forgets the position, the pass and the fade.
    void stop();
    /// Fades to silence in at least one step, counting only while the sound plays. The end of the current
    /// pass cuts the fade short.
    void fadeOut(double seconds);

private:
    void setChannelVolume(double volume);
    void stopChannel();
    void onPassComplete();
    void onFadeOutTick();
    void finish();
    /// Made at the first pass and kept, so that a fade-out allocates nothing.
    Timer& fadeOutTimer();

    std::shared_ptr<Sound> _sound;
    std::shared_ptr<SoundChannel> _channel;
    std::shared_ptr<Timer> _fadeOutTimer;
    int _loops;
    int _currentLoop = 0;
    double _volume;
    double _globalVolume = 1;
    /// In milliseconds, as channels count.
    double _resumePosition = 0;
    bool _fadingOut = false;
    double _fadeOutTime = 0;
    double _fadeOutTimeElapsed = 0;
};

} // namespace kiv
