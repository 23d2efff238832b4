#pragma once

#include "platform/events/EventDispatcher.h"

namespace platform {

class Mixer;
class Voice;

/// One pass of a sound. It plays on whether or not anyone holds it.
class SoundChannel final : public EventDispatcher {
public:
    /// Sent between frames as the pass runs out, and never after `stop`.
    static constexpr EventType<Event> SOUND_COMPLETE{"soundComplete"};

    /// Empty once the pass is over.
    std::string_view soundName() const;

    /// In milliseconds. It stays where it was once the pass has ended or was stopped.
    double position() const;

    double volume() const { return _volume; }
    /// Held to 0..1.
    void setVolume(double volume);

    void stop();

private:
    friend class Mixer;

    /// Null once the pass is over.
    Mixer* _mixer = nullptr;
    std::shared_ptr<Voice> _voice;
    double _volume = 1;
    double _finalPosition = 0;
};

} // namespace platform
