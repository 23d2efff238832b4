#pragma once

#include "kiv/configuration/IConfigurable.h"

namespace kiv {

/// Does nothing when the configuration is null, or when the object takes none.
inline void configureIfGiven(Object& object, const Value& configuration) {
    if (auto* configurable = as<IConfigurable>(&object); configurable && !configuration.isNull())
        configurable->configure(configuration);
}

} // namespace kiv
