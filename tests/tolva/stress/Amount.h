#pragma once

#include <cstdlib>
#include <string>

namespace tolva {

/// How much a stress test does. The long runs of scripts/stress ask for more through the environment.
inline int amount(const char* variable, int byDefault) {
    const char* text = std::getenv(variable);
    return text ? std::stoi(text) : byDefault;
}

} // namespace tolva
