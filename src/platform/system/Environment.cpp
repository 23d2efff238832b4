#include "platform/system/Environment.h"

#include <chrono>
#include <random>
#include <sys/utsname.h>

namespace platform {

double randomReal() {
    static std::mt19937_64 source(std::random_device{}());
    return static_cast<double>(source() >> 11) * 0x1p-53;
}

double currentTime() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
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
