/*
 * Plays a recording into the mix, resampling it by linear interpolation between two decoded
 * samples. `_remainingSamples` counts output samples and is the clock from which the position and
 * the decoder's starting place are worked out. `mixInto` opens the decoder when there is none and
 * `skip` drops it, so an unheard voice decodes nothing.
 */
#include "platform/audio/Voice.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double SAMPLES_PER_MILLISECOND = SAMPLE_RATE / 1000.0;
/// From full volume to silence.
constexpr double RAMP_SAMPLES = 256;

double samplesIn(double time) {
    return std::round(time * SAMPLES_PER_MILLISECOND);
}

} // namespace

// A start past 0 ramps up from silence, as the recording may be loud there; a start at 0 has its
// full gain at once.
Voice::Voice(std::shared_ptr<const Recording> recording, double position, double volume)
    : _recording(std::move(recording)), _remainingSamples(samplesIn(_recording->length - position)),
      _gain(position > 0 ? 0 : static_cast<float>(volume)), _targetGain(static_cast<float>(volume)) {}

double Voice::remainingTime() const {
    return _remainingSamples / SAMPLES_PER_MILLISECOND;
}

double Voice::position() const {
    // After `appendPass` more than one length can remain. With 3528 samples left of 88200 and
    // another 88200 added, the difference is negative, so the position reads 0 until the old pass
    // runs out.
    return std::max(samplesIn(_recording->length) - _remainingSamples, 0.0) / SAMPLES_PER_MILLISECOND;
}

void Voice::stop() {
    _targetGain = 0;
    // The gain moves by 1/256 a sample, so 256 samples take even full volume to silence. Without a
    // decoder nothing is sounding, and the voice ends at once.
    _remainingSamples = _decoder ? std::min(_remainingSamples, RAMP_SAMPLES) : 0;
}

void Voice::appendPass() {
    _remainingSamples += samplesIn(_recording->length);
}

void Voice::mixInto(std::span<StereoSample> output) {
    if (hasEnded())
        return;
    if (!_decoder)
        openDecoder();
    constexpr auto gainStep = static_cast<float>(1 / RAMP_SAMPLES);
    const double step = _recording->sampleRate / SAMPLE_RATE;
    output = output.first(std::min(output.size(), static_cast<std::size_t>(std::ceil(_remainingSamples))));
    for (StereoSample& sample : output) {
        _gain += std::clamp(_targetGain - _gain, -gainStep, gainStep);
        const auto weight = static_cast<float>(_fraction);
        sample.left += _gain * (_before.left + (_after.left - _before.left) * weight);
        sample.right += _gain * (_before.right + (_after.right - _before.right) * weight);
        // At 22050 samples a second the step is 0.5, so every second output sample fetches a new
        // one; at 88200 it is 2, and each fetches two.
        for (_fraction += step; _fraction >= 1; --_fraction) {
            _before = _after;
            _after = _decoder->next();
        }
    }
    _remainingSamples = std::max(_remainingSamples - static_cast<double>(output.size()), 0.0);
}

void Voice::skip(double time) {
    _decoder.reset();
    _remainingSamples = std::max(_remainingSamples - samplesIn(time), 0.0);
}

void Voice::openDecoder() {
    _decoder.emplace(*_recording);
    const double passSamples = std::max(samplesIn(_recording->length), 1.0);
    // The remainder is what is left of the current pass alone. With 91728 left and passes of 88200
    // it is 3528, so a recording at 22050 starts from (88200 - 3528) / 2 = 42336. A remainder of 0
    // means the start, where a new decoder already is.
    if (const double samplesLeft = std::fmod(_remainingSamples, passSamples); samplesLeft > 0)
        _decoder->seek(std::llround((passSamples - samplesLeft) * _recording->sampleRate / SAMPLE_RATE));
    _before = _decoder->next();
    _after = _decoder->next();
    _fraction = 0;
}

} // namespace platform
