#pragma once

#include "kiv/Prelude.h"

namespace kiv {

enum class LogLevel { All, Trace, Debug, Info, Warning, Error, Fatal };

inline EnumTags describeEnum(LogLevel) {
    return {"ALL", "TRACE", "DEBUG", "INFO", "WARNING", "ERROR", "FATAL"};
}

} // namespace kiv
