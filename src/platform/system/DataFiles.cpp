/*
 * Finds and reads the files that come with the program. Assets go through `findAsset`, which turns
 * a dotted name into a subfolder and a stem and takes the first match along `assetFolders`, so a
 * file in an application's extra folder replaces the program's own.
 */
#include "platform/system/DataFiles.h"

#include "platform/core/Error.h"
#include "platform/storage/Files.h"
#include "platform/system/Application.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

const fs::path& programFolder() {
    // Taken from the running executable, so the working directory does not matter.
    static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

bool existsFollowingLinks(const fs::path& path) {
    std::error_code ignored;
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    return fs::exists(path, ignored);
}

/// Removes the last word from a dotted name and returns it.
std::string_view takeLastWord(std::string_view& name) {
    const std::size_t dot = name.rfind('.');
    // Without a dot, `npos + 1` wraps to 0 and the whole name is the word: "Bee" gives "Bee" and
    // leaves nothing.
    const std::string_view word = name.substr(dot + 1);
    name = dot == std::string_view::npos ? "" : name.substr(0, dot);
    return word;
}

} // namespace

std::optional<fs::path> findDataFile(const fs::path& relativePath) {
    for (const fs::path& folder : {programFolder(), programFolder() / INSTALLED_DATA_FOLDER})
        if (existsFollowingLinks(folder / relativePath))
            return folder / relativePath;
    return std::nullopt;
}

std::string readDataFile(const fs::path& relativePath) {
    const auto file = findDataFile(relativePath);
    if (!file)
        throw Error("Data file not found: " + relativePath.string());
    return readFile(*file);
}

std::vector<fs::path> assetFolders() {
    std::vector<fs::path> folders;
    if (const Application* application = Application::find())
        folders = application->surroundings().assetFolders;
    if (const auto own = findDataFile("assets"))
        folders.push_back(*own);
    return folders;
}

std::optional<fs::path> findAsset(std::string_view name, std::string_view extension) {
    const std::string_view stem = takeLastWord(name);
    const std::string_view subfolder = takeLastWord(name);
    // Both words become parts of a path, so they are checked before any folder is searched.
    if (!isPlainName(stem) || !isPlainName(subfolder))
        return std::nullopt;
    for (const fs::path& folder : assetFolders())
        if (fs::path file = (folder / subfolder / stem).concat(extension); existsFollowingLinks(file))
            return file;
    return std::nullopt;
}

std::optional<std::string> findNamedBytes(std::string_view name) {
    const auto file = findAsset(name, ".bytes");
    return file ? std::optional(readFile(*file)) : std::nullopt;
}

} // namespace platform
