#pragma once

#include "platform/audio/Decoder.h"
#include "platform/audio/Recording.h"

#include <optional>
#include <span>

namespace platform {

/// A recording as it is heard: one pass, or several joined end to end. Times are in milliseconds.
class Voice {
public:
    Voice(std::shared_ptr<const Recording> recording, double position, double volume);

    const Recording& recording() const { return *_recording; }
    /// Until the end of the last pass.
    double remainingTime() const;
    /// Within the last pass; 0 while an earlier one still sounds.
    double position() const;
    bool hasEnded() const { return _remainingSamples <= 0; }

    /// Changes of volume, and the stop, are spread over a few milliseconds so that they do not click.
    void setVolume(double volume) { _targetGain = static_cast<float>(volume); }
    void stop();
    void appendPass();

    /// Adds the next samples to `output`.
    void mixInto(std::span<StereoSample> output);
    /// Lets time pass without decoding.
    void skip(double time);

private:
    void openDecoder();

    std::shared_ptr<const Recording> _recording;
    double _remainingSamples;
    float _gain;
    float _targetGain;

    /// Opened by the first mix, which keeps that work off the main thread.
    std::optional<Decoder> _decoder;
    /// The output lies `_fraction` of the way between these two samples of the recording.
    StereoSample _before;
    StereoSample _after;
    double _fraction = 0;
};

} // namespace platform
