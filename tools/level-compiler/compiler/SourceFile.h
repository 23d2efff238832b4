#pragma once

#include <filesystem>
#include <string>

namespace levels {

/// A text file that errors can point into.
struct SourceFile {
    std::filesystem::path path;
    std::string text;

    static SourceFile read(const std::filesystem::path& path);

    /// Stops the compilation with "file:line: message", for the line that holds the byte at `offset`.
    [[noreturn]] void fail(std::size_t offset, const std::string& message) const;
};

} // namespace levels
