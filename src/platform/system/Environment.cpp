#include "platform/system/Environment.h"

#include "platform/system/Clock.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <random>
#include <sys/utsname.h>

namespace platform {

namespace {

std::mt19937_64& randomSource() {
    static std::mt19937_64 source(std::random_device{}());
    return source;
}

} // namespace

double randomReal() {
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

std::string hostCapabilities() {
    utsname host{};
    uname(&host);
    return std::string(host.sysname) + " " + host.release + " " + host.machine;
}

std::optional<std::string> applicationVersion() {
    return APPLICATION_VERSION;
}

} // namespace platform
