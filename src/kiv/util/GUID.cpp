/*
 * Hashes the time, the host's capabilities, a random number and a call counter, and keeps the
 * first 32 digits of the result.
 */
#include "kiv/util/GUID.h"

#include "kiv/math/MathUtility.h"
#include "platform/core/Sha1.h"
#include "platform/system/Environment.h"

namespace kiv::GUID {

std::string create() {
    constexpr std::size_t LENGTH = 32;
    static double counter = 0;
    const std::string seed = numberText(currentTime()) + hostCapabilities() +
                             numberText(randomReal() * MathUtility::FLOAT_MAX_VALUE) + numberText(counter++);
    return sha1(seed).substr(0, LENGTH);
}

} // namespace kiv::GUID
