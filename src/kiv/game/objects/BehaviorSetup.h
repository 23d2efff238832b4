#pragma once

#include "kiv/Prelude.h"

namespace kiv {

/// One behaviour of a level or of an object type: `{"wind", typeOf<WindBehavior>(), ValueMap{...}}`.
struct BehaviorSetup : Object {
    BehaviorSetup(std::string id, const Type* type, Value configuration = {}, bool active = true)
        : id(std::move(id)), type(type), configuration(std::move(configuration)), active(active) {}

    std::string id;
    const Type* type;
    /// Shared by every behaviour made from this record.
    Value configuration;
    /// Whether the behaviour starts when its owner's state does not say.
    bool active;
};

/// A new state record that holds only the `active` flags of the given behaviours.
Value initialStateOf(const std::vector<BehaviorSetup>& behaviors);

} // namespace kiv
