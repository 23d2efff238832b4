#pragma once

#include <filesystem>

namespace platform {

/// Keeps the stores of a folder to one running copy of the program, which holds this while it runs.
/// The system lets go of it when the process ends, however it ends, so a copy that was killed blocks nothing.
class StoreLock {
public:
    /// An `Error` when another process holds the lock. A lock that cannot be made at all, as in a folder that
    /// may not be written, is said on standard error, and the folder stays unlocked.
    explicit StoreLock(const std::filesystem::path& folder);
    StoreLock(const StoreLock&) = delete;
    ~StoreLock();

private:
    int _descriptor = -1;
};

} // namespace platform
