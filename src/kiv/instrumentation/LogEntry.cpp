#include "kiv/instrumentation/LogEntry.h"

#include "kiv/util/TypeUtility.h"

namespace kiv {

std::string LogEntry::toString() const {
    std::string text = "[" + tagOf(level) + "] ";
    if (!source.isNull())
        text += TypeUtility::getObjectClassName(source) + (message.empty() ? ":" : ": ");
    return text + message;
}

} // namespace kiv
