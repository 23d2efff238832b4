#include "compiler/SourceFile.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <fstream>

namespace levels {

SourceFile SourceFile::read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw platform::Error(path.string() + ": cannot be read");
    return {path, {std::istreambuf_iterator<char>(file), {}}};
}

void SourceFile::fail(std::size_t offset, const std::string& message) const {
    const auto line = 1 + std::ranges::count(std::string_view(text).substr(0, offset), '\n');
    throw platform::Error(path.string() + ":" + std::to_string(line) + ": " + message);
}

} // namespace levels
