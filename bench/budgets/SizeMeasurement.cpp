/*
 * Adds up the sizes of the executable and of each regular file under its two data folders, and
 * judges the sum.
 */
#include "budgets/Measurements.h"

namespace budgets {

void measureSize(Report& report) {
    namespace fs = std::filesystem;
    // The running program's own folder is used, so the working directory does not matter.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    std::uintmax_t bytes = fs::file_size(build / "tolva");
    for (const char* folder : {"assets", "levels"}) {
        for (const auto& entry : fs::recursive_directory_iterator(build / folder))
            bytes += entry.is_regular_file() ? entry.file_size() : 0;
    }
    report.heading("On the disk");
    report.atMost("the program, all assets and the levels", static_cast<double>(bytes) / (1 << 20), 20,
                  "MiB");
}

} // namespace budgets
