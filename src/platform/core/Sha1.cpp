#include "platform/core/Sha1.h"

#include <cstdint>
#include <sha1.h>

namespace platform {

std::string sha1(std::string_view bytes) {
    char digest[SHA1_DIGEST_STRING_LENGTH];
    return SHA1Data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), digest);
}

} // namespace platform
