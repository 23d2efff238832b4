#pragma once

#include "platform/audio/SoundChannel.h"
#include "platform/audio/Voice.h"

#include <mutex>

namespace platform {

/// Adds up the sounds that are playing. `mix` may be called from any thread, the rest from the main one.
///
/// A channel announces its completion a little before its last sample is mixed. A listener that plays the
/// sound again thus does so in time for the new pass to follow on the very next sample.
class Mixer {
public:
    static constexpr std::size_t CHANNEL_COUNT = 32;

    Mixer();
    Mixer(const Mixer&) = delete;
    ~Mixer();

    /// How early completions are announced, in milliseconds: at least as much as is mixed between two frames.
    void setLeadTime(double leadTime) { _leadTime = leadTime; }
    /// Told of every pass that starts.
    void setObserver(std::function<void(const Recording&)> observer) { _observer = std::move(observer); }

    std::shared_ptr<SoundChannel> play(std::shared_ptr<const Recording> recording, double position,
                                       double volume);
    /// The channels whose pass is not over.
    const std::vector<std::shared_ptr<SoundChannel>>& channels() const { return _channels; }

    /// Announces the completions that are due.
    void update();

    void mix(std::span<StereoSample> output);
    /// In place of `mix` when nobody listens: lets some milliseconds pass.
    void skip(double time);

private:
    friend class SoundChannel;

    std::shared_ptr<Voice> voiceFor(std::shared_ptr<const Recording> recording, double position,
                                    double volume);
    void complete(SoundChannel& channel);
    void release(SoundChannel& channel);

    double _leadTime = 0;
    std::function<void(const Recording&)> _observer;
    std::vector<std::shared_ptr<SoundChannel>> _channels;
    std::vector<std::shared_ptr<SoundChannel>> _dueChannels;
    /// The voice whose completion is being announced, until a new pass takes it over.
    std::shared_ptr<Voice> _endingVoice;

    /// Guards the list and every voice in it.
    std::mutex _mutex;
    std::vector<std::shared_ptr<Voice>> _voices;
};

} // namespace platform
