#pragma once

#include <filesystem>

namespace platform {

/// A new, empty folder that is removed with its content. A forked process leaves that to its parent.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
    int _owner;
};

} // namespace platform
