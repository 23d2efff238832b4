#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// Property values for the controls that a conditional selector path selects.
struct StyleDefinition {
    ValueArray selector;
    ValueMap styles;
    /// None for every language.
    std::optional<std::string> language;
};

} // namespace kiv
