#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A file or folder that comes with the program, such as "levels/main.json" or "assets/graphics".
/// It is looked for beside the program and then in the installed data folder; none when it is missing.
std::optional<std::filesystem::path> findDataFile(const std::filesystem::path& relativePath);

/// The bytes of such a file. A missing one is an error that names it.
std::string readDataFile(const std::filesystem::path& relativePath);

/// The folders that assets are looked for in, in order: the application's extra ones, then `assets`.
std::vector<std::filesystem::path> assetFolders();

/// The file of a dotted asset name, whose last two words are its folder and its stem:
/// "tolva.assets.sounds.Bee" with ".ogg" is `assets/sounds/Bee.ogg`. None when there is no such asset.
std::optional<std::filesystem::path> findAsset(std::string_view name, std::string_view extension);

/// The bytes that are stored under a dotted name, in the asset with the extension ".bytes".
std::optional<std::string> findNamedBytes(std::string_view name);

} // namespace platform
