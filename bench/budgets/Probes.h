#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace budgets {

/// What the main thread has spent. Times are in milliseconds.
struct Usage {
    /// Since the program began.
    static Usage now();

    double wallTime = 0;
    /// CPU time outside the calls in which the driver does its work. The cheap calls count as the game's.
    double ownTime = 0;
    /// CPU time with those calls.
    double threadTime = 0;
    /// The time that passed while files were synced.
    double diskTime = 0;
    /// By `new` and by `malloc`, in libraries too, but not in the driver.
    std::size_t allocations = 0;
    /// The level's, the display tree's, and the one that puts them together.
    std::size_t drawCalls = 0;

    Usage operator-(const Usage& earlier) const;
};

/// Milliseconds of CPU time on all threads, the software rasteriser's included.
double processTime();
/// Milliseconds of CPU time of each thread alive now, by the system's number for it and with its name.
struct ThreadTime {
    int id = 0;
    std::string name;
    double time = 0;
};
std::vector<ThreadTime> threadTimes();
/// The bytes of pixels handed to the driver for textures since the program began.
std::size_t uploadedBytes();
/// Milliseconds since the process was started, rounded up by at most one tick of the kernel.
double processAge();
/// The most memory that has been resident, in MiB.
double peakMemory();
/// The memory resident now, in MiB.
double residentMemory();
/// Starts `peakMemory` again from what is resident now.
void resetPeakMemory();
/// The bytes that have been allocated and not freed.
std::size_t heapInUse();

/// While this is off the driver gets every call, but fills only one pixel.
void setRasterizing(bool rasterizing);
/// Waits until the driver has drawn all that it was given.
void finishDrawing();
/// Calls a function each time that a window has shown a frame.
void afterEachSwap(std::function<void()> action);

} // namespace budgets
