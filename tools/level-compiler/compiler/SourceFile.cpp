/*
 * Reads a text file and turns byte offsets in it into the line and column of an error message.
 * Lines and columns are counted afresh from the text on each call, so nothing has to be kept in
 * step with it.
 */
#include "compiler/SourceFile.h"

#include "platform/core/Error.h"
#include "platform/storage/Files.h"

#include <algorithm>
#include <optional>

namespace levels {

namespace {

/// The first byte that is not UTF-8, or none.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        // Bytes 0x80 to 0xc1 cannot lead: they are continuation bytes, or could only start
        // overlong forms.
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xc2 && lead < 0xe0 ? 2
                                   : lead >= 0xe0 && lead < 0xf0 ? 3
                                   : lead >= 0xf0 && lead < 0xf5 ? 4
                                                                 : 0;
        // Also catches a sequence cut off by the end of the text, which keeps the reads below
        // within bounds.
        if (length == 0 || index + length > text.size())
            return index;
        for (std::size_t next = 1; next < length; ++next) {
            if ((static_cast<unsigned char>(text[index + next]) & 0xc0) != 0x80)
                return index;
        }
        // For example, E0 80 80 would spell U+0000 in three bytes, and ED A0 80 is the surrogate
        // U+D800.
        const auto second = length > 1 ? static_cast<unsigned char>(text[index + 1]) : 0;
        // Overlong forms, surrogates and numbers beyond U+10FFFF.
        if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0) ||
            (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90))
            return index;
        index += length;
    }
    return std::nullopt;
}

} // namespace

SourceFile SourceFile::read(const std::filesystem::path& path) {
    return {path, platform::readFile(path)};
}

std::size_t SourceFile::lineOf(std::size_t offset) const {
    return 1 + std::ranges::count(std::string_view(text).substr(0, offset), '\n');
}

std::size_t SourceFile::columnOf(std::size_t offset) const {
    offset = std::min(offset, text.size());
    // Searching from the byte before keeps a line break on the line it ends. In "ab\ncd", offset 2
    // is column 3 and offset 3 is column 1. Offset 0 is set apart because 0 - 1 would wrap round.
    const auto lineStart = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    return lineStart == std::string::npos ? offset + 1 : offset - lineStart;
}

void SourceFile::requireUtf8() const {
    if (const auto invalid = firstInvalidUtf8(text))
        failAtColumn(*invalid, "not UTF-8 text");
}

void SourceFile::fail(std::size_t offset, const std::string& message) const {
    throw platform::Error(path.string() + ":" + std::to_string(lineOf(offset)) + ": " + message);
}

void SourceFile::failAtColumn(std::size_t offset, const std::string& message) const {
    throw platform::Error(path.string() + ":" + std::to_string(lineOf(offset)) + ":" +
                          std::to_string(columnOf(offset)) + ": " + message);
}

} // namespace levels
