#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// A setup record as a value, to go into a configuration. Read it with `get<std::shared_ptr<Setup>>`.
template <class Setup>
Value setupValue(Setup record) {
    return std::make_shared<Setup>(std::move(record));
}

/// A list of setup records as a value:
///
///     setupTable<EffectSetup>({
///         {"dust", typeOf<AnimationEffect>(), 3, ValueMap{{"resourceID", "Dust"}}},
///         {"sparks", typeOf<ExplosionEffect>(), 9, sparks},
///     })
template <class Setup>
Value setupTable(std::vector<Setup> records) {
    ValueArray table;
    for (Setup& record : records)
        table.push_back(setupValue(std::move(record)));
    return table;
}

} // namespace kiv
