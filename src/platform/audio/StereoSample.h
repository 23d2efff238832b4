#pragma once

namespace platform {

/// The rate of everything that is mixed, in samples a second.
inline constexpr int SAMPLE_RATE = 44100;

/// Each side runs from -1 to 1.
struct StereoSample {
    float left = 0;
    float right = 0;
};

} // namespace platform
