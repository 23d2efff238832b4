#pragma once

#include <optional>
#include <string>

namespace platform {

/// A uniform real in [0, 1) from the application's one random source.
double randomReal();

/// Milliseconds since 1970, by the application's clock.
double currentTime();

/// A line of text that describes this machine.
std::string hostCapabilities();

/// The version number of the installed application, if it has one.
std::optional<std::string> applicationVersion();

} // namespace platform
