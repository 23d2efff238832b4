#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// The bytes of a regular file. Failure is an `Error` that names the file and the cause.
std::string readFile(const std::filesystem::path& file);

/// Replaces a file, making its folder if need be. Whenever the process or the machine stops, the file has
/// either its old content or the new. Failure is an `Error` that names the file and the cause.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace platform
