#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class Mixer;
class SoundLine;

/// Plays a mixer on the sound device. Without a device it says so once, and sounds run their course unheard.
///
/// A sound server may stop answering at any call, and the sound system then waits for it without end, so
/// every call that may reach the server is made on a thread of the speakers' own, and the game waits for it
/// only a little: a device that answers late plays from then on, and one that does not answer at the end is
/// left behind.
class Speakers {
public:
    explicit Speakers(Mixer& mixer);
    Speakers(const Speakers&) = delete;
    ~Speakers();

    /// Call once a frame, with the milliseconds that have passed.
    void update(double time);
    /// Call when the sound system tells of a new output device: where the sound was lost, it is tried again.
    void deviceAdded();

    /// Whether a device that did not answer was left behind by speakers that have gone. The sound system must
    /// then not be shut down, since that would wait for it.
    static bool leftDeviceBehind();

private:
    enum class State { Opening, Playing, Silent };

    void open();
    void settle();

    Mixer& _mixer;
    std::shared_ptr<SoundLine> _line;
    State _state = State::Opening;
    std::uint32_t _device = 0;
    /// Milliseconds waited for the device that is being opened.
    double _openingTime = 0;
    bool _saidNoAnswer = false;
    bool _saidSilence = false;
};

} // namespace platform
