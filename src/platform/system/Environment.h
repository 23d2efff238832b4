#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// A uniform real in [0, 1) from the application's one random source.
double randomReal();

/// Starts the random source afresh: the same seed gives the same numbers.
void seedRandom(std::uint64_t seed);

/// Milliseconds since 1970, by the application's clock.
double currentTime();

/// Tells the user of a failure, in one line on standard error.
void report(std::string_view message);

/// The folder of the user's own data: $XDG_DATA_HOME, or .local/share in the home folder. With no home folder
/// known it is .local/share in the current folder, and standard error says so with the whole path.
std::filesystem::path userDataFolder();

/// A line of text that describes this machine.
std::string hostCapabilities();

/// The version number of the installed application, if it has one.
std::optional<std::string> applicationVersion();

/// The system and processor that this build is for, such as "Linux x86_64".
std::string applicationPlatform();

} // namespace platform
