/*
 * Keeps channels, which callers hold, apart from voices, which `mix` adds up. `play` lists a
 * channel and gives it a voice; `update` drops ended voices and announces the channels with no
 * more than the lead time left. `release` unlists a channel but leaves its voice to play out.
 * `_mutex` covers the voices and is not recursive, so neither listeners nor `release` may run
 * while it is held.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <utility>

namespace platform {

Mixer::Mixer() {
    _channels.reserve(CHANNEL_COUNT);
    // Any number of channels may be due at once, and announcing them allocates nothing.
    _dueChannels.reserve(CHANNEL_COUNT);
}

Mixer::~Mixer() {
    while (!_channels.empty())
        release(*_channels.back());
}

std::shared_ptr<SoundChannel> Mixer::play(std::shared_ptr<const Recording> recording, double position,
                                          double volume) {
    if (_channels.size() >= CHANNEL_COUNT)
        return nullptr;
    if (_observer)
        _observer(*recording);
    position = position > 0 ? std::min(position, recording->length) : 0;

    auto channel = std::make_shared<SoundChannel>();
    // Comes while `_mixer` is still null, so it only stores the limited volume and does not reach
    // for a voice.
    channel->setVolume(volume);
    channel->_voice = voiceFor(std::move(recording), position, channel->volume());
    channel->_mixer = this;
    _channels.push_back(channel);
    return channel;
}

void Mixer::update() {
    _endingVoice = nullptr;
    _dueChannels.clear();
    {
        const std::scoped_lock lock(_mutex);
        std::erase_if(_voices, [](const auto& voice) { return voice->hasEnded(); });
        for (const auto& channel : _channels)
            if (channel->_voice->remainingTime() <= _leadTime)
                _dueChannels.push_back(channel);
    }
    // Listeners may call `play`, which takes the lock and changes `_channels`, so this runs
    // unlocked and over a copy. One may also stop a channel further down, whose `_mixer` is then
    // null.
    for (const auto& channel : _dueChannels)
        if (channel->_mixer)
            complete(*channel);
}

void Mixer::mix(std::span<StereoSample> output) {
    std::ranges::fill(output, StereoSample{});
    {
        const std::scoped_lock lock(_mutex);
        for (const auto& voice : _voices)
            voice->mixInto(output);
    }
    for (StereoSample& sample : output)
        sample = {std::clamp(sample.left, -1.0F, 1.0F), std::clamp(sample.right, -1.0F, 1.0F)};
}

void Mixer::skip(double time) {
    const std::scoped_lock lock(_mutex);
    for (const auto& voice : _voices)
        voice->skip(time);
}

std::shared_ptr<Voice> Mixer::voiceFor(std::shared_ptr<const Recording> recording, double position,
                                       double volume) {
    const std::scoped_lock lock(_mutex);
    // Only the same recording object, played from 0, joins the ending voice. The exchange lets one
    // `play` have it; a second one during the same announcement gets a voice of its own.
    if (position == 0 && _endingVoice && &_endingVoice->recording() == recording.get() &&
        !_endingVoice->hasEnded()) {
        _endingVoice->appendPass();
        _endingVoice->setVolume(volume);
        return std::exchange(_endingVoice, nullptr);
    }
    return _voices.emplace_back(std::make_shared<Voice>(std::move(recording), position, volume));
}

void Mixer::complete(SoundChannel& channel) {
    _endingVoice = channel._voice;
    release(channel);
    // The announcement comes early: with 80 ms left of 5000, `release` has stored 4920, and this
    // makes it 5000.
    channel._finalPosition = _endingVoice->recording().length;
    channel.dispatchEvent(Event(SoundChannel::SOUND_COMPLETE));
    _endingVoice = nullptr;
}

void Mixer::release(SoundChannel& channel) {
    const auto held = channel.keepAlive();
    // Must precede the resets, since `position` needs both the mixer and the voice.
    channel._finalPosition = channel.position();
    channel._mixer = nullptr;
    channel._voice = nullptr;
    std::erase_if(_channels, [&](const auto& listed) { return listed.get() == &channel; });
}

} // namespace platform
