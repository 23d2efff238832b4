#include "platform/storage/StoreLock.h"

#include "platform/core/Error.h"
#include "platform/system/Environment.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

int openLockFile(const fs::path& file) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A lock can be held through a file that this user may only read.
    return descriptor >= 0 || errno != EACCES ? descriptor : open(file.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace

StoreLock::StoreLock(const fs::path& folder) {
    const fs::path file = folder / "running.lock";
    _descriptor = openLockFile(file);
    if (_descriptor < 0) {
        report("Cannot lock " + file.string() + ": " + std::strerror(errno));
        return;
    }
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0)
        return;
    const int cause = errno;
    close(_descriptor);
    _descriptor = -1;
    if (cause != EWOULDBLOCK) {
        report("Cannot lock " + file.string() + ": " + std::strerror(cause));
        return;
    }
    throw Error("Another copy is already running with the stores in " + folder.string());
}

StoreLock::~StoreLock() {
    if (_descriptor >= 0)
        close(_descriptor);
}

} // namespace platform
