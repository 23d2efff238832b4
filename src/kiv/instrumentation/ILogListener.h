#pragma once

#include "kiv/instrumentation/LogEntry.h"

namespace kiv {

/// A destination for log entries.
class ILogListener : public virtual Object {
public:
    virtual void addEntry(const LogEntry& entry) = 0;
};

} // namespace kiv
