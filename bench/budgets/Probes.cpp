/*
 * Counts what the program spends by standing between it and the C library, the GL driver and SDL.
 * The macros and functions at the end take over the allocators and, through the linker's wrapping,
 * chosen driver calls, `fsync` and the buffer swap. They add to the counters at the top, which
 * `Usage::now` copies into a snapshot. A caller takes one snapshot before and one after the work
 * and subtracts them. The other probes ask the kernel or the allocator directly and keep no state.
 */
#include "budgets/Probes.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace budgets {
namespace {

// One counter for each thread, so a snapshot shows the allocations and syncs of the thread that
// takes it and not those of a worker.
thread_local std::size_t allocations = 0;
thread_local double diskTime = 0;
double driverTime = 0;
std::size_t drawCalls = 0;
std::size_t uploaded = 0;
std::function<void()> swapAction;

double timeOn(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    // Seconds and nanoseconds become milliseconds: 2 s and 500000 ns give 2000.5.
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

template <class Function, class... Arguments>
void callDriver(Function function, Arguments... arguments) {
    // The count is put back after the call, which drops whatever the driver allocated on this
    // thread meanwhile. The CPU clock of the thread leaves out time spent asleep in the driver.
    const std::size_t allocationsBefore = allocations;
    const double start = timeOn(CLOCK_THREAD_CPUTIME_ID);
    function(arguments...);
    driverTime += timeOn(CLOCK_THREAD_CPUTIME_ID) - start;
    allocations = allocationsBefore;
}

} // namespace

Usage Usage::now() {
    // Read once and used twice, so that `threadTime` and `ownTime` differ by exactly the driver's
    // share.
    const double threadTime = timeOn(CLOCK_THREAD_CPUTIME_ID);
    return {timeOn(CLOCK_MONOTONIC), threadTime - driverTime, threadTime,
            budgets::diskTime,       budgets::allocations,    budgets::drawCalls};
}

// The counts are unsigned, so the older snapshot must be on the right; the other way round they
// would wrap.
Usage Usage::operator-(const Usage& earlier) const {
    return {wallTime - earlier.wallTime, ownTime - earlier.ownTime,         threadTime - earlier.threadTime,
            diskTime - earlier.diskTime, allocations - earlier.allocations, drawCalls - earlier.drawCalls};
}

double processTime() {
    return timeOn(CLOCK_PROCESS_CPUTIME_ID);
}

std::vector<ThreadTime> threadTimes() {
    std::vector<ThreadTime> times;
    DIR* const tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return times;
    while (const dirent* entry = readdir(tasks)) {
        const int id = std::atoi(entry->d_name);
        // The entries "." and ".." turn into 0 and are skipped.
        if (id <= 0)
            continue;
        // The kernel's clock of one thread of this process, as pthread_getcpuclockid makes it.
        constexpr clockid_t SCHEDULED_THREAD_CLOCK = 6;
        // The kernel packs the inverted thread number above three bits that choose the kind of
        // clock. Thread 5 gives -6 * 8 = -48, and with the 6 put in, -42.
        const auto clock =
            static_cast<clockid_t>((~static_cast<unsigned>(id) << 3U) | SCHEDULED_THREAD_CLOCK);
        std::string name;
        std::getline(std::ifstream("/proc/self/task/" + std::string(entry->d_name) + "/comm"), name);
        times.push_back({id, std::move(name), timeOn(clock)});
    }
    closedir(tasks);
    return times;
}

std::size_t uploadedBytes() {
    return uploaded;
}

double processAge() {
    constexpr int START_TIME_FIELD = 22;
    std::ifstream fields("/proc/self/stat");
    std::string field;
    // Each read overwrites the last, so the loop leaves field 22, the start in ticks since boot.
    // At 100 ticks a second, 12345 ticks are 123450 ms, which is taken from a clock that also
    // counts from boot.
    for (int number = 0; number < START_TIME_FIELD; ++number)
        fields >> field;
    return timeOn(CLOCK_BOOTTIME) - std::stod(field) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this figure in KiB, so 220160 becomes 215 MiB.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double residentMemory() {
    std::ifstream fields("/proc/self/statm");
    double size = 0;
    double resident = 0;
    fields >> size >> resident;
    // The second field counts pages: 51200 pages of 4096 bytes are 200 MiB.
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void resetPeakMemory() {
    // The kernel's own way; the peak that getrusage reports follows it.
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t heapInUse() {
    const auto heap = mallinfo2();
    // Large blocks are mapped on their own and are missing from the first figure, so both are
    // needed.
    return heap.uordblks + heap.hblkhd;
}

void setRasterizing(bool rasterizing) {
    // The rectangle has an effect only while the scissor test is on. Clears obey it as well as
    // draws.
    glScissor(0, 0, 1, 1);
    (rasterizing ? glDisable : glEnable)(GL_SCISSOR_TEST);
}

void finishDrawing() {
    // Through the wrapper below, which counts it as the driver's.
    glFinish();
}

void afterEachSwap(std::function<void()> action) {
    // There is one action at a time: a new one replaces the last, and an empty function stops the
    // calls.
    swapAction = std::move(action);
}

} // namespace budgets

// NOLINTBEGIN: the linker and the C library choose these names.
#define DRIVER_CALL(name, parameters, ...)                                                                   \
    void __real_##name parameters;                                                                           \
    void __wrap_##name parameters {                                                                          \
        budgets::callDriver(__real_##name, __VA_ARGS__);                                                     \
    }

// Defining these names replaces the allocators for the whole process. Each passes on to the C
// library's inner function, since calling the public name would recurse. `free` needs no
// counterpart, because the blocks still come from the library's own heap.
#define ALLOCATOR(name, parameters, ...)                                                                     \
    void* __libc_##name parameters;                                                                          \
    void* name parameters noexcept {                                                                         \
        ++budgets::allocations;                                                                              \
        return __libc_##name(__VA_ARGS__);                                                                   \
    }

extern "C" {

// clang-format off
ALLOCATOR(malloc, (std::size_t size), size)
ALLOCATOR(calloc, (std::size_t count, std::size_t size), count, size)
ALLOCATOR(realloc, (void* block, std::size_t size), block, size)

DRIVER_CALL(glBindFramebuffer, (GLenum target, GLuint name), target, name)
DRIVER_CALL(glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum use), target, size, data, use)
DRIVER_CALL(glClear, (GLbitfield mask), mask)
DRIVER_CALL(glCompileShader, (GLuint name), name)
DRIVER_CALL(glDeleteBuffers, (GLsizei count, const GLuint* names), count, names)
DRIVER_CALL(glDeleteTextures, (GLsizei count, const GLuint* names), count, names)
DRIVER_CALL(glLinkProgram, (GLuint name), name)
DRIVER_CALL(glTexParameteri, (GLenum target, GLenum name, GLint value), target, name, value)
// clang-format on

void __real_glTexImage2D(GLenum target, GLint level, GLint layout, GLsizei width, GLsizei height,
                         GLint border, GLenum format, GLenum type, const void* pixels);
void __wrap_glTexImage2D(GLenum target, GLint level, GLint layout, GLsizei width, GLsizei height,
                         GLint border, GLenum format, GLenum type, const void* pixels) {
    // Null pixels only reserve storage, so nothing counts as uploaded. Otherwise four bytes are
    // taken for each pixel: 256 x 256 makes 262144.
    if (pixels != nullptr)
        budgets::uploaded += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    budgets::callDriver(__real_glTexImage2D, target, level, layout, width, height, border, format, type,
                        pixels);
}

void __real_glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                            GLenum format, GLenum type, const void* pixels);
void __wrap_glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                            GLenum format, GLenum type, const void* pixels) {
    budgets::uploaded += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    budgets::callDriver(__real_glTexSubImage2D, target, level, x, y, width, height, format, type, pixels);
}

void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++budgets::drawCalls;
    budgets::callDriver(__real_glDrawElements, mode, count, type, indices);
}

void __real_SDL_GL_SwapWindow(SDL_Window* window);
void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    // The action runs after the driver's share has been closed, so its own time and allocations
    // are not hidden as the driver's.
    budgets::callDriver(__real_SDL_GL_SwapWindow, window);
    if (budgets::swapAction)
        budgets::swapAction();
}

// The harness waits for each frame that it draws, as a window's swap does.
void __real_glFinish();
void __wrap_glFinish() {
    budgets::callDriver(__real_glFinish);
}

int __real_fsync(int descriptor);
int __wrap_fsync(int descriptor) {
    // The wall clock is needed here, since a thread that sleeps until the disk answers uses hardly
    // any CPU time.
    const double start = budgets::timeOn(CLOCK_MONOTONIC);
    const int result = __real_fsync(descriptor);
    budgets::diskTime += budgets::timeOn(CLOCK_MONOTONIC) - start;
    return result;
}
}
// NOLINTEND
