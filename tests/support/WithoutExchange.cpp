/*
 * Swaps two entries of the shared table of file calls for failing ones while an object lives.
 */
#include "support/WithoutExchange.h"

#include "platform/storage/Files.h"

#include <cerrno>

WithoutExchange::WithoutExchange() {
    platform::FileCalls& calls = platform::fileCalls();
    calls.renameat2 = [](const char*, const char*, unsigned) {
        errno = EINVAL;
        return -1;
    };
    calls.link = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
}

WithoutExchange::~WithoutExchange() {
    // The whole table is reset, not just the two entries.
    platform::fileCalls() = platform::systemFileCalls();
}
