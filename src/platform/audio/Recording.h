#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// An Ogg Vorbis file, held as its bytes or read from its place as it plays, with what its headers say.
struct Recording {
    std::string name;
    /// Empty when the recording is read from `file`.
    std::string bytes;
    std::filesystem::path file;
    double sampleRate = 0;
    /// In milliseconds.
    double length = 0;
};

} // namespace platform
