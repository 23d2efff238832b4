#pragma once

#include <filesystem>
#include <string>

namespace levels {

/// A text file that errors can point into.
struct SourceFile {
    std::filesystem::path path;
    std::string text;

    static SourceFile read(const std::filesystem::path& path);

    /// The line, counted from 1, that holds the byte at `offset`.
    std::size_t lineOf(std::size_t offset) const;
    /// The column, counted from 1 in bytes, of the byte at `offset`.
    std::size_t columnOf(std::size_t offset) const;

    /// Stops at the first byte that is not UTF-8: names and numbers are compared and written as UTF-8.
    void requireUtf8() const;

    /// Stops the compilation with "file:line: message", for the line that holds the byte at `offset`.
    [[noreturn]] void fail(std::size_t offset, const std::string& message) const;
    /// The same with "file:line:column: message".
    [[noreturn]] void failAtColumn(std::size_t offset, const std::string& message) const;
};

} // namespace levels
