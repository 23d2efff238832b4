#include "compiler/SourceFile.h"

#include "platform/core/Error.h"
#include "platform/storage/Files.h"

#include <algorithm>

namespace levels {

SourceFile SourceFile::read(const std::filesystem::path& path) {
    return {path, platform::readFile(path)};
}

void SourceFile::fail(std::size_t offset, const std::string& message) const {
    const auto line = 1 + std::ranges::count(std::string_view(text).substr(0, offset), '\n');
    throw platform::Error(path.string() + ":" + std::to_string(line) + ": " + message);
}

} // namespace levels
