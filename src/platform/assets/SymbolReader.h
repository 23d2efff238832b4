#pragma once

#include <filesystem>
#include <memory>

namespace platform {

class Symbol;

/// Reads a picture or a clip, as docs/clips.md describes them.
std::shared_ptr<Symbol> readSymbol(const std::filesystem::path& file);

} // namespace platform
