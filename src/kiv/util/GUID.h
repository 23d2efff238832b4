#pragma once

#include <string>

namespace kiv::GUID {

/// 32 lower-case hexadecimal digits that no other call, run or device gives.
std::string create();

} // namespace kiv::GUID
