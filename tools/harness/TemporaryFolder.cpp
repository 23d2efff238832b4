/*
 * `mkdtemp` makes the folder on construction, and the process id noted then decides who removes
 * it.
 */
#include "harness/TemporaryFolder.h"

#include "platform/core/Error.h"

#include <unistd.h>

namespace platform {

TemporaryFolder::TemporaryFolder() : _owner(getpid()) {
    std::string name = std::filesystem::temp_directory_path() / "tolva-XXXXXX";
    // Fills in the X's in place, leaving the real path.
    if (!mkdtemp(name.data()))
        throw Error("Cannot make a temporary folder: " + name);
    _path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (getpid() == _owner)
        std::filesystem::remove_all(_path, ignored);
}

} // namespace platform
