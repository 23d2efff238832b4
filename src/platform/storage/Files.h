#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// Whether a name is one word of letters, digits, "_" and "-", and so cannot lead out of a folder.
bool isPlainName(std::string_view name);

/// The file at the end of a chain of symbolic links, which may not exist yet; a path that is no link is its
/// own end. A loop, or a link that cannot be read, is an `Error`.
std::filesystem::path endOfLinks(std::filesystem::path path);

/// The bytes of a regular file. Failure is an `Error` that names the file and the cause.
std::string readFile(const std::filesystem::path& file);

/// Replaces a file, making its folder if need be; a symbolic link stays, and its target is replaced. Whenever
/// the process or the machine stops, the file has either its old content or the new. Failure is an `Error`
/// that names the file that failed, which may be the temporary one beside it, and the cause.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace platform
