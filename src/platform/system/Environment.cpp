/*
 * Answers the program's questions about its surroundings, namely chance, time, the user's data
 * folder and the machine, and writes failures to standard error. The random functions share one
 * generator, which seedRandom resets in place; the other functions keep no state here.
 */
#include "platform/system/Environment.h"

#include "platform/system/Clock.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <pwd.h>
#include <random>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform {

namespace {

std::mt19937_64& randomSource() {
    static std::mt19937_64 source(std::random_device{}());
    return source;
}

} // namespace

double randomReal() {
    // The shift keeps the top 53 of 64 bits, as many as a double holds exactly, so the largest
    // result is 1 - 2^-53 and rounding never yields 1.
    return static_cast<double>(randomSource()() >> 11) * 0x1p-53;
}

void seedRandom(std::uint64_t seed) {
    randomSource().seed(seed);
}

double currentTime() {
    return std::floor(applicationClock().currentTime());
}

void report(std::string_view message) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, std::string(message).c_str());
}

std::filesystem::path userDataFolder() {
    // A relative path is passed over as if none were set.
    if (const char* folder = std::getenv("XDG_DATA_HOME"); folder && folder[0] == '/')
        return folder;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir && *user->pw_dir ? user->pw_dir : nullptr;
    }
    if (home)
        return std::filesystem::path(home) / ".local/share";

    // With an error code to fill, an unknown current folder does not throw; the relative path is
    // returned then.
    std::error_code failure;
    std::filesystem::path folder = std::filesystem::absolute(".local/share", failure);
    report("No home folder is known, so the data is kept under " +
           (failure ? std::string("the current folder's .local/share") : folder.string()) +
           ". To keep it elsewhere, set XDG_DATA_HOME to a folder of your own");
    return failure ? ".local/share" : folder;
}

std::string hostCapabilities() {
    utsname host{};
    uname(&host);
    return std::string(host.sysname) + " " + host.release + " " + host.machine;
}

std::optional<std::string> applicationVersion() {
    return APPLICATION_VERSION;
}

std::string applicationPlatform() {
    return APPLICATION_PLATFORM;
}

} // namespace platform
