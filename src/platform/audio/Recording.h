#pragma once

#include <string>

namespace platform {

/// The bytes of an Ogg Vorbis file, with what its headers say.
struct Recording {
    std::string name;
    std::string bytes;
    double sampleRate = 0;
    /// In milliseconds.
    double length = 0;
};

} // namespace platform
