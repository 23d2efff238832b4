#pragma once

#include "kiv/ui/selectors/IControlSelectorCondition.h"

namespace kiv {

/// The value of one property of one control, and when it applies.
struct ObjectStyle {
    std::string name;
    Value value;
    /// None for every language.
    std::optional<std::string> language;
    /// Other entries may hold the same conditions, so it is for the `StyleManager` to dispose them.
    SelectorConditions conditions;
};

} // namespace kiv
