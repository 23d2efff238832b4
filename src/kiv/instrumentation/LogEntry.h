#pragma once

#include "kiv/instrumentation/LogLevel.h"
#include "kiv/util/Date.h"

namespace kiv {

/// One line of the log, stamped with the time at which it was made.
struct LogEntry {
    explicit LogEntry(LogLevel level = LogLevel::All, Value source = {}, std::string message = {})
        : level(level), source(std::move(source)), message(std::move(message)) {}

    /// "[INFO] kiv.Level: message", without the parts that are absent.
    std::string toString() const;

    LogLevel level;
    Value source;
    std::string message;
    Date time;
};

} // namespace kiv
