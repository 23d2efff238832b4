#pragma once

#include <cstdint>

namespace platform {

class Mixer;

/// Plays a mixer on the sound device. Without a device it says so once, and sounds run their course unheard.
class Speakers {
public:
    explicit Speakers(Mixer& mixer);
    Speakers(const Speakers&) = delete;
    ~Speakers();

    /// Call once a frame, with the milliseconds that have passed.
    void update(double time);

private:
    Mixer& _mixer;
    std::uint32_t _device = 0;
};

} // namespace platform
