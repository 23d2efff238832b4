#pragma once

#include "kiv/instrumentation/ILogListener.h"

namespace kiv {

/// The logging calls, which are silent by design: they make no entry, keep nothing and call no listener.
class LogManager {
public:
    LogManager() = delete;

    static void initialize() {}

    static void logDebug(const Value& /*source*/, std::string_view /*message*/) {}
    static void logInfo(const Value& /*source*/, std::string_view /*message*/) {}
    static void logWarning(const Value& /*source*/, std::string_view /*message*/) {}
    static void logError(const Value& /*source*/, std::string_view /*message*/ = {},
                         const Value& /*cause*/ = {}) {}
    static void logFatal(const Value& /*source*/, std::string_view /*message*/ = {},
                         const Value& /*cause*/ = {}) {}

    static void addListener(const std::shared_ptr<ILogListener>&) {}
    static void removeListener(const std::shared_ptr<ILogListener>&) {}
};

} // namespace kiv
